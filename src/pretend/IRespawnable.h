#pragma once
#include "pretend/IComponent.h"

namespace Talvero {

// A component that brings its destroyed object back into play.
class IRespawnable : public virtual IComponent {
  public:
    virtual bool HasRespawned() const = 0;
    virtual void SetHasRespawned(bool respawned) = 0;
    // One step of the respawn; true while it is still running.
    virtual bool Respawn(float dt) = 0;
};

} // namespace Talvero
