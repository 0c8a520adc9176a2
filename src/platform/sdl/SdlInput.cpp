/*
 * Turns SDL's event queue into calls on the shared Input state plus a small result for the caller.
 * One pump empties the queue in arrival order: pointer and key events are injected at once, while
 * quit, screenshot and resize requests are returned for the caller to act on afterwards. The key
 * table is used on both press and release, so the two report the same code.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace Platform::Sdl {

// The three ranges rely on letters, digits and F-keys being consecutive in both enums: SDLK_c is 2
// past SDLK_a, so it gives the code 2 past KeyCode::A. Keys outside the ranges and the switch give
// None.
KeyCode KeyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    default:
        return KeyCode::None;
    }
}

PumpResult PumpEvents(int frameHeight) {
    PumpResult r;
    SDL_Event e;
    // Pixel centres, y flipped: SDL counts rows from the top.
    auto at = [frameHeight](int x, int y) {
        // With a frame 720 high, SDL row 0 becomes y 719.5 and row 719 becomes 0.5.
        return Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(frameHeight - y) - 0.5f};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            r.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::InjectPointerDown(at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::InjectPointerUp(at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as a drag while the left button is down; plain hovering is not passed
            // on.
            if (e.motion.state & SDL_BUTTON_LMASK) Input::InjectPointerMove(at(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            // Auto-repeat of a held key is dropped, so one press gives one key down.
            if (e.key.repeat) break;
            // F12 sets the flag and is still injected as a key.
            if (e.key.keysym.sym == SDLK_F12) r.screenshot = true;
            Input::InjectKeyDown(KeyFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Input::InjectKeyUp(KeyFromSdl(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Several size changes in one pump leave the last size in the result.
                r.resized = true;
                r.width = e.window.data1;
                r.height = e.window.data2;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::PointerHeld()) {
                // A release outside the window may never arrive.
                Input::InjectPointerUp(Input::PointerPosition());
            }
            break;
        default:
            break;
        }
    }
    return r;
}

} // namespace Platform::Sdl
