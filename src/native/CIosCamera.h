#pragma once
#include "native/ICamera.h"

namespace Talvero {

// On iOS the frame is read and dropped: nothing is saved.
class CIosCamera : public ICamera {
  public:
    Platform::Routine CaptureScreen() override;
};

} // namespace Talvero
