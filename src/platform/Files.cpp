/*
 * Reads and writes whole files and settles which folder the program's data lives in. Both write
 * calls go through one routine that fills a temporary file beside the target, syncs it and renames
 * it over the target, so a reader meets either the old content or the new. Reads are bounded by a
 * size limit given by the caller. Failures come back as false or an empty optional, mostly with a
 * log line. The data folder is held in one static string, filled on first use unless a path was
 * set before.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser/Browser.h"
#endif

namespace fs = std::filesystem;

namespace Platform::Files {

// The error_code overload turns a failure, such as a folder that may not be searched, into false
// instead of an exception.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// An empty file gives an empty text, while no value means that nothing could be read.
std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a pipe does not wait for a writer; only regular files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A file that isn't there is an ordinary answer for the caller to handle, so it is not
        // logged.
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Error("could not read file " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Error("could not read file " + path + ": not a regular file");
        return std::nullopt;
    }
    std::string text;
    // Checked before the reserve, so an oversized file costs no memory. The loop checks again
    // because the file may grow meanwhile.
    bool tooLarge = static_cast<std::uint64_t>(st.st_size) > maxBytes;
    bool failed = false;
    if (!tooLarge) {
        text.reserve(static_cast<std::size_t>(st.st_size));
        // The size may change while reading: read to the end, but never past the limit.
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0) break;
            if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
                tooLarge = true;
                break;
            }
            text.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Saved at once, because close may overwrite errno before the message is built.
    int err = errno;
    ::close(fd);
    if (tooLarge) {
        Log::Error("could not read file " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    if (failed) {
        Log::Error("could not read file " + path + ": " + std::strerror(err));
        return std::nullopt;
    }
    return text;
}

// Shares the limit and the messages of the text read; both copies are in memory for a moment.
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    auto text = ReadAllText(path, maxBytes);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// A bare file name has no parent path and stands for the working directory. The temporary file
// must share the target's folder, since rename can't cross file systems.
static fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The temporary name of a write to target, before mkstemp fills in its last six characters.
static std::string TemporaryPrefix(const fs::path& target) {
    // For save.json the prefix is ".save.json.", and a finished name looks like
    // ".save.json.aB3xY9".
    return "." + target.filename().string() + ".";
}
constexpr size_t TemporarySuffixLength = 6;

// Syncing the file doesn't cover its directory entry; without this a crash could undo the rename.
// A failure is only a warning, as the new file is already in place.
static void SyncFolder(const fs::path& dir) {
#ifdef __EMSCRIPTEN__
    // The browser keeps files in memory; its storage is written from there.
    (void)dir;
    Browser::PersistData();
    return;
#endif
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        Log::Warning("could not sync the folder " + dir.string() + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

// Whether path is a regular file of exactly these bytes; read without a word, any failure being
// a no.
static bool Holds(const std::string& path, const char* data, size_t size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Comparing sizes first settles most changed files without reading their content.
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size;
    char chunk[4096];
    size_t done = 0;
    while (same && done < size) {
        ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, size - done));
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 bytes means the file shrank meanwhile; that counts as different and ends the
        // loop.
        same = n > 0 && std::memcmp(chunk, data + done, static_cast<size_t>(n)) == 0;
        if (same) done += static_cast<size_t>(n);
    }
    // Nothing more than the file's size said.
    same = same && ::read(fd, chunk, 1) == 0;
    ::close(fd);
    return same;
}

static bool WriteAtomically(const std::string& path, const char* data, size_t size) {
    // A file that already holds these bytes stays as it is: writing it again would only wait for
    // the disk twice more (saves rewrite every file, most of them unchanged).
    if (Holds(path, data, size)) return true;
    fs::path target(path);
    fs::path dir = FolderOf(target);
    std::string tmpl = (dir / (TemporaryPrefix(target) + std::string(TemporarySuffixLength, 'X'))).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    // mkstemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        Log::Error("could not write file " + path + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // write may take fewer bytes than asked; the next round goes on from there.
        done += static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    bool ok = done == size && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    // mkstemp creates the file readable by its owner only.
    if (ok) ::chmod(name.data(), 0644);
    if (!ok || std::rename(name.data(), path.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(name.data());
        Log::Error("could not write file " + path + ": " + std::strerror(err));
        return false;
    }
    SyncFolder(dir);
    return true;
}

// Clears what writes to this path left behind when they ended before the rename. Don't call it
// during such a write, whose live temporary file would match too.
int RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    int removed = 0;
    // A folder that can't be opened sets ec, so the loop is skipped and the result is 0.
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The exact length keeps other targets' files out: for save.json 11 + 6 = 17 characters
        // match, while a temporary of save.json.bak has 21.
        if (name.size() != prefix.size() + TemporarySuffixLength ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) + " unfinished temporary file(s) of " + path);
    return removed;
}

bool WriteAllText(const std::string& path, std::string_view text) {
    return WriteAtomically(path, text.data(), text.size());
}

bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// False covers both a path that didn't exist and a failed removal, neither of them logged.
bool Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
#ifdef __EMSCRIPTEN__
    if (removed) Browser::PersistData();
#endif
    return removed;
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::Error("could not rename " + from + " to " + to + ": " + ec.message());
    return !ec;
}

bool CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the folder itself, because create_directories also returns false when it already
    // existed.
    return !ec && fs::is_directory(path, ec);
}

// An absolute name replaces the folder, as the path operator / does.
std::string Combine(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return (fs::path(std::string(folder)) / std::string(name)).string();
}

} // namespace Platform::Files

namespace Platform {

static std::string& DataPathStorage() {
    static std::string path;
    return path;
}

// An empty variable counts as unset. With only HOME=/home/user the result is
// /home/user/.local/share/larkmoor; with neither, a folder relative to the working directory.
std::string DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Combine(xdg, "larkmoor");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Combine(Files::Combine(home, ".local/share"), "larkmoor");
    return "larkmoor-data";
}

const std::string& DataFolder::Path() {
    auto& p = DataPathStorage();
    // p refers to the storage itself, so it sees the path that SetPath stores.
    if (p.empty()) SetPath(DefaultPath());
    return p;
}

// The path is kept even when the folder can't be created. Setting an empty path brings the default
// back at the next Path call.
void DataFolder::SetPath(std::string path) {
    if (!Files::CreateFolder(path)) Log::Error("could not create the data folder " + path);
    DataPathStorage() = std::move(path);
}

} // namespace Platform
