/*
 * Keeps one process-wide frame reader in a function-local static, so Read returns false until a
 * backend installs a non-empty one.
 */
#include "platform/ScreenReader.h"

#include <utility>

namespace Platform {

namespace {
ScreenReader::Reader& Current() {
    static ScreenReader::Reader reader;
    return reader;
}
} // namespace

void ScreenReader::Set(Reader reader) {
    Current() = std::move(reader);
}

bool ScreenReader::Read(std::vector<std::uint8_t>& rgb, int& width, int& height) {
    return Current() && Current()(rgb, width, height);
}

} // namespace Platform
