#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// Reads the finished frame, as the drawing backend provides it. Without a backend (tests
// without a screen) there is nothing to read.
class ScreenReader {
  public:
    // Fills RGB rows from the top and the frame's size in pixels; false when it cannot.
    using Reader = std::function<bool(std::vector<std::uint8_t>& rgb, int& width, int& height)>;

    static void Set(Reader reader);
    static bool Read(std::vector<std::uint8_t>& rgb, int& width, int& height);
};

} // namespace Platform
