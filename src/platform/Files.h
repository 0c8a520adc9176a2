#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// File access. Failures are logged and reported through the return value, never thrown.
namespace Files {
bool Exists(const std::string& path);
// Scene, template and save files are far smaller than this.
inline constexpr std::size_t DefaultReadLimit = 64u << 20;
// The whole content of a regular file. Nothing (logged, unless the file is simply missing) for
// folders, devices, pipes and files larger than maxBytes.
std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = DefaultReadLimit);
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                      std::size_t maxBytes = DefaultReadLimit);
// Writes go to a temporary file in the same folder which then replaces the target, so a crash
// mid-write leaves the old content intact.
// Once renamed, the folder is synced too, so that a power cut keeps the new file. A file that
// already holds exactly the bytes to write is left alone.
bool WriteAllText(const std::string& path, std::string_view text);
bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Removes the temporary files that writes to path leave when the process dies between writing
// and renaming (".<name>.XXXXXX" beside it); returns how many went.
int RemoveStaleTemporaries(const std::string& path);
bool Delete(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
bool CreateFolder(const std::string& path);
bool FolderExists(const std::string& path);
std::string Combine(std::string_view folder, std::string_view name);
} // namespace Files

// The app's writable per-user data folder.
class DataFolder {
  public:
    // $XDG_DATA_HOME/larkmoor, or ~/.local/share/larkmoor.
    static std::string DefaultPath();
    static const std::string& Path();
    // Sets the folder and creates it when missing.
    static void SetPath(std::string path);
};

} // namespace Platform
