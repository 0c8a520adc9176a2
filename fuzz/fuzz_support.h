#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {
class Runtime;
}

// Shared by the fuzz targets: a scratch folder per process, removed at exit, with assets/ (the
// real resources and fonts linked in, the real scene list and scenes) and data/ for save files.
namespace FuzzSupport {

const std::filesystem::path& Scratch();
inline std::filesystem::path AssetsDir() { return Scratch() / "assets"; }

// Writes text to file as it is, without the care of the game's own writes (speed counts here).
void WriteFile(const std::filesystem::path& file, std::string_view text);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A runtime on the scratch assets with the first scene of the build list loaded and played for
// two frames, so the engine and its systems are up as in the game. Made once; log lines are not
// echoed.
Platform::Runtime& GameRuntime();

} // namespace FuzzSupport
