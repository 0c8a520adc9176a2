/*
 * Captures the finished frame as a PNG and passes it to a static app-side method through the
 * Android bridge. CaptureScreen only creates a coroutine; the pixels are read once the frame has
 * ended, encoded as PNG and then as Base64 text, because a bridge argument is either an object or
 * a string. A failed read or encode logs a warning and ends the routine before the bridge is
 * called.
 */
#include "native/CAndroidCamera.h"

#include <cstdint>
#include <vector>

#include "platform/AndroidBridge.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Random.h"
#include "platform/ScreenReader.h"

namespace Talvero {

namespace {
constexpr std::string_view CameraClass = "com.corvanta.orbis.camera.CorvaCamera";
constexpr std::string_view SaveMethod = "SaveScreenshot";
constexpr std::string_view NoFrame = "screen capture: the frame could not be read";
constexpr std::string_view NoPng = "screen capture: the frame could not be encoded";

// The routine keeps its own copy of the name: the camera that made it may be gone by the end of
// the frame.
Platform::Routine AndroidCapture(std::string prefix) {
    co_await Platform::EndOfFrame{};
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    if (!Platform::ScreenReader::Read(rgb, width, height)) {
        Platform::Log::Warning(NoFrame);
        co_return;
    }
    std::vector<std::uint8_t> png = Platform::Png::EncodeRgb(rgb, width, height);
    if (png.empty()) {
        Platform::Log::Warning(NoPng);
        co_return;
    }
    // The receiver unpacks these by position and type, so the order activity, picture, name
    // matters.
    Platform::AndroidBridge::CallStatic(CameraClass, SaveMethod,
                                        {Platform::AndroidBridge::CurrentActivity(),
                                         Platform::Base64::Encode(png),
                                         CAndroidCamera::MakeFileName(prefix)});
}
} // namespace

std::string CAndroidCamera::MakeFileName(const std::string& prefix) {
    // The fresh UUID keeps captures that share a prefix from overwriting each other.
    return prefix + Platform::NewUuidString() + ".png";
}

Platform::Routine CAndroidCamera::CaptureScreen() {
    return AndroidCapture(m_fileName);
}

} // namespace Talvero
