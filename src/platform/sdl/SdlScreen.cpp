/*
 * Owns the window, the renderer and, in software, the surface that renderer draws into. One of the
 * Open methods comes first; drawing then goes through the renderer, and Present or ReadPixels
 * delivers the result. A software frame is rebuilt through MakeFrame when its size changes, which
 * replaces the renderer, while an accelerated renderer stays and only its size is read again.
 */
#include "platform/sdl/SdlScreen.h"

#include <SDL.h>
#include <vector>

#include "platform/Log.h"

namespace Platform::Sdl {

Screen::~Screen() {
    DropFrame();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The renderer draws into the surface, so it is destroyed first. Both pointers are nulled so that
// a later call, such as the destructor's after a failed MakeFrame, frees nothing twice.
void Screen::DropFrame() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_frame) SDL_FreeSurface(m_frame);
    m_renderer = nullptr;
    m_frame = nullptr;
}

bool Screen::MakeFrame(int width, int height) {
    DropFrame();
    // A zero or negative side becomes 1: a request for 0 x 720 gives a 1 x 720 frame.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The usual window surface format, so that copying to the window is a plain copy.
    m_frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!m_frame) {
        Log::Error(std::string("cannot make the frame: ") + SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_frame);
    if (!m_renderer) {
        Log::Error(std::string("cannot make the software renderer: ") + SDL_GetError());
        DropFrame();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool Screen::OpenHeadless(int width, int height) {
    return MakeFrame(width, height);
}

bool Screen::OpenWindow(int width, int height, const std::string& title, bool accelerated) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no display: ") + SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        // Undone here and the flag cleared, so that the destructor does not quit the subsystem a
        // second time.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 320, 180);
    if (accelerated) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) == 0 &&
            SDL_GetRendererInfo(m_renderer, &info) == 0) {
            Log::Info(std::string("drawing with the accelerated renderer ") + info.name);
            m_accelerated = true;
            return true;
        }
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        // Destroyed before the window's surface is requested below, since SDL does not support a
        // renderer and a window surface on the same window.
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    int w = width, h = height;
    if (SDL_Surface* s = SDL_GetWindowSurface(m_window)) {
        w = s->w;
        h = s->h;
    }
    return MakeFrame(w, h);
}

bool Screen::Resize(int width, int height) {
    if (m_accelerated) return SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) == 0;
    // An unchanged size keeps the renderer, and with it the textures made for it.
    if (width == m_width && height == m_height && m_renderer) return true;
    return MakeFrame(width, height);
}

void Screen::Present() {
    if (!m_renderer) return;
    if (m_accelerated) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    // SDL can hold draws in a queue; flushing puts them into m_frame before it is copied, and
    // headless frames need it too.
    SDL_RenderFlush(m_renderer);
    if (!m_window) return;
    // Fetched on each call, because resizing the window invalidates the surface returned earlier.
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target) return;
    SDL_BlitSurface(m_frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(m_window);
}

bool Screen::ReadPixels(std::vector<std::uint8_t>& rgb) {
    if (!m_renderer) return false;
    // Three bytes a pixel with no padding between rows: 640 x 360 takes 691200 bytes, 1920 a row.
    rgb.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3);
    return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), m_width * 3) == 0;
}

} // namespace Platform::Sdl
