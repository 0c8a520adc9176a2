#pragma once
#include "pretend/IComponent.h"

namespace Talvero {

class IGravityable;

// A ground that falling objects land on.
class IGroundable : public virtual IComponent {
  public:
    virtual bool IsGrounded(const IGravityable& gravityable) const = 0;
};

} // namespace Talvero
