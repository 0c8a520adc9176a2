#pragma once
#include "platform/Routine.h"

namespace Talvero {

// Saves what is on the screen. The returned routine runs on a scene script of the caller.
class ICamera {
  public:
    virtual ~ICamera() = default;
    virtual Platform::Routine CaptureScreen() = 0;
};

} // namespace Talvero
