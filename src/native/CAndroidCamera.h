#pragma once
#include <string>

#include "native/ICamera.h"

namespace Talvero {

// Grabs the finished frame, encodes it as PNG and Base64, and hands it with a fresh file name
// (the prefix, a unique identifier, ".png") to the app-side CorvaCamera.SaveScreenshot.
class CAndroidCamera : public ICamera {
  public:
    explicit CAndroidCamera(std::string fileName) : m_fileName(std::move(fileName)) {}

    Platform::Routine CaptureScreen() override;

    // The name the next capture is saved under.
    static std::string MakeFileName(const std::string& prefix);

  private:
    std::string m_fileName;
};

} // namespace Talvero
