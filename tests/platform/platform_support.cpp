/*
 * Keeps the one call log that all recorders write to and makes temporary folders for tests.
 */
#include "platform_support.h"

#include <random>

#include "platform/ScriptRegistry.h"

namespace PlatformTest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Registration lets scene files name this script as "Recorder".
PLATFORM_REGISTER_SCRIPT(Recorder);

std::filesystem::path TempDir(const std::string& tag) {
    std::random_device rd;
    // The random number keeps parallel runs from sharing a folder in practice.
    auto dir = std::filesystem::temp_directory_path() / ("larkmoor-test-" + tag + "-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace PlatformTest
