#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Platform::Sdl {

// The frame everything is drawn into: a surface in memory drawn by SDL's software renderer, the
// same with or without a window, so a headless frame and a window's frame are the same bytes.
// With a window the finished frame is copied to the window's surface; an accelerated window
// draws with the graphics driver instead (its pixels may differ slightly).
class Screen {
  public:
    Screen() = default;
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // No display needed.
    bool OpenHeadless(int width, int height);
    // A resizable window; false (logged) when no window can be opened. accelerated: drawn by
    // the graphics driver's renderer, or by the software renderer (logged) when there is none.
    bool OpenWindow(int width, int height, const std::string& title, bool accelerated = false);
    bool IsWindow() const { return m_window != nullptr; }
    bool IsAccelerated() const { return m_accelerated; }

    // A new frame of that size; the renderer changes (textures made for the old one are gone).
    bool Resize(int width, int height);
    SDL_Renderer* Renderer() const { return m_renderer; }
    // The surface the software renderer draws into; null with an accelerated renderer.
    SDL_Surface* Frame() const { return m_frame; }
    SDL_Window* Window() const { return m_window; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Shows the frame in the window; nothing headless.
    void Present();
    // The frame as RGB bytes, rows from the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgb);

  private:
    bool MakeFrame(int width, int height);
    void DropFrame();

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_frame = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_videoStarted = false;
    // The window's own renderer draws the frame: no surface in memory.
    bool m_accelerated = false;
};

} // namespace Platform::Sdl
