/*
 * Waits for the end of the frame and reads its pixels into local buffers, which are discarded when
 * the routine ends.
 */
#include "native/CIosCamera.h"

#include <cstdint>
#include <vector>

#include "platform/ScreenReader.h"

namespace Talvero {

namespace {
Platform::Routine IosCapture() {
    co_await Platform::EndOfFrame{};
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    Platform::ScreenReader::Read(rgb, width, height);
}
} // namespace

Platform::Routine CIosCamera::CaptureScreen() {
    return IosCapture();
}

} // namespace Talvero
