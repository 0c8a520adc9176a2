#pragma once
#include "platform/Script.h"

namespace Talvero {

// Clips its object's children to the object's rectangle from the first frame on.
class UIMask : public Platform::Script {
  public:
    void Start() override;
};

} // namespace Talvero
