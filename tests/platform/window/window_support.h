#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/files_support.h"

namespace WindowTest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A picture as RGB bytes, rows from the top; At() takes platform screen coordinates (y up).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb At(int x, int yUp) const;
    bool Near(int x, int yUp, Rgb expected, int tolerance) const;
};

bool LoadPng(const std::string& file, Picture& out);

struct ExeResult {
    int code = -1;
    std::string err;
};

// Runs the game executable in dir (a fresh folder per test is best), args as a shell fragment.
// prefix goes before the executable (e.g. xvfb-run). Headless drawing and silent audio are pinned.
ExeResult RunExe(const std::string& dir, const std::string& args, const std::string& prefix = "");

// A fresh, empty folder under the test temp folder.
std::string FreshDir(const std::string& name);

using TestSupport::ReadText;
using TestSupport::WriteText;

} // namespace WindowTest
