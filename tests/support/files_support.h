#pragma once
// File helpers shared by the test programs: fresh temporary folders, whole-file text, and
// silent wave clips for audio tests. Header-only, so every tests_<folder> program can use it
// without building a library of its own.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport {

// A fresh, empty folder under the system's temporary folder; removed by the destructor. The tag
// only makes the folder easy to spot when a run leaves it behind.
struct TempFolder {
    explicit TempFolder(const std::string& tag) {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("larkmoor-" + tag + "-" + std::to_string(rd()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        path = p.string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }

    std::string path;
};

// The whole file, empty when it cannot be read.
inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the file's contents with text.
inline void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A silent 8-bit mono PCM wave file of the given length (seconds, rounded to whole samples),
// with the folders above it.
inline void WriteWav(const std::filesystem::path& file, float seconds, int sampleRate = 8000) {
    auto put16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    std::filesystem::create_directories(file.parent_path());
    auto bytes = static_cast<std::uint32_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + bytes + (bytes & 1));
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate)); // bytes a second
    put16(out, 1);
    put16(out, 8);
    out.write("data", 4);
    put32(out, bytes);
    std::vector<char> silence(bytes + (bytes & 1), static_cast<char>(128));
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

} // namespace TestSupport
