/*
 * Receives screenshot calls from the Android bridge and writes the picture into a folder inside
 * the user's pictures folder. The registered handler unpacks the arguments and calls
 * SaveScreenshot, which checks the file name, the Base64 text and the PNG before it creates
 * anything on disk. Each failed step logs its own warning and returns an empty string; success
 * returns the full path.
 */
#include "platform/DesktopCamera.h"

#include <cstdlib>
#include <fstream>

#include "platform/Base64.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"

namespace Platform {

namespace {
constexpr std::string_view BadArguments =
    "screenshot not saved: the call needs an activity, a text and a file name";
constexpr std::string_view BadName = "screenshot not saved: not a plain file name: ";
constexpr std::string_view BadBase64 = "screenshot not saved: the picture is not Base64 text";
constexpr std::string_view NotPng = "screenshot not saved: the picture is not a PNG";
constexpr std::string_view NoFolder = "screenshot not saved: cannot create the pictures folder ";
constexpr std::string_view NoHome = "screenshot not saved: no home folder for the pictures";
constexpr std::string_view WriteFailed = "screenshot not saved: cannot write ";

// The variable exists so that the lambda runs during static initialization and registers the
// handler without a call from elsewhere.
const bool g_registered = [] {
    AndroidBridge::Register(std::string(DesktopCamera::ClassName), std::string(DesktopCamera::MethodName),
                            [](const std::vector<AndroidArg>& args) {
                                const AndroidObject* activity = nullptr;
                                const std::string* png = nullptr;
                                const std::string* name = nullptr;
                                // The pointers stay null on a wrong count, and get_if gives null
                                // on a wrong type, so both cases end in the same warning.
                                if (args.size() == 3) {
                                    activity = std::get_if<AndroidObject>(&args[0]);
                                    png = std::get_if<std::string>(&args[1]);
                                    name = std::get_if<std::string>(&args[2]);
                                }
                                if (!activity || !png || !name) return Log::Warning(BadArguments);
                                DesktopCamera::SaveScreenshot(*activity, *png, *name);
                            });
    return true;
}();

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v ? std::string(v) : fallback;
}

// XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path; anything else counts as not set.
std::string PicturesFromUserDirs(const std::string& home) {
    std::string config = EnvOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key ends with the opening quote, so the size test is needed to reject a line that is
        // the key alone, whose last character would otherwise pass as the closing quote.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Dropping five characters removes "$HOME" but keeps the slash: with home "/home/u",
        // "$HOME/Pics" becomes "/home/u/Pics".
        if (value.rfind("$HOME/", 0) == 0 && !home.empty()) return home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}
} // namespace

bool DesktopCamera::IsPlainFileName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b.png" fails too. With the separators refused
    // below, the name stays a single entry of the target folder.
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the
        // control-character test; the cast lets UTF-8 names through.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string DesktopCamera::PicturesFolder() {
    std::string home = EnvOr("HOME", "");
    std::string pictures = PicturesFromUserDirs(home);
    if (!pictures.empty()) return pictures;
    return home.empty() ? std::string() : home + "/Pictures";
}

std::string DesktopCamera::SaveScreenshot(const AndroidObject&, std::string_view pngBase64,
                                          std::string_view fileName) {
    if (!IsPlainFileName(fileName)) {
        // The refused name may be long or hold control characters, so it is cut to 120 characters
        // and passed through Printable before it is logged.
        Log::Warning(std::string(BadName) + "\"" + Log::Printable(fileName.substr(0, 120)) + "\"");
        return {};
    }
    auto bytes = Base64::Decode(pngBase64);
    if (!bytes) {
        Log::Warning(BadBase64);
        return {};
    }
    int width = 0, height = 0;
    if (!Png::Check(*bytes, width, height)) {
        Log::Warning(NotPng);
        return {};
    }
    std::string pictures = PicturesFolder();
    if (pictures.empty()) {
        Log::Warning(NoHome);
        return {};
    }
    std::string folder = Files::Combine(pictures, FolderName);
    if (!Files::CreateFolder(folder)) {
        Log::Warning(std::string(NoFolder) + folder);
        return {};
    }
    std::string path = Files::Combine(folder, fileName);
    if (!Files::WriteAllBytes(path, *bytes)) {
        Log::Warning(std::string(WriteFailed) + path);
        return {};
    }
    Log::Info("screenshot saved: " + path);
    return path;
}

} // namespace Platform
