#pragma once
#include "platform/Input.h"

namespace Platform::Sdl {

struct PumpResult {
    bool quit = false;
    // F12 was pressed.
    bool screenshot = false;
    bool resized = false;
    int width = 0;
    int height = 0;
};

// Takes the window's pending events and feeds them to Input: the left mouse button is the finger,
// keys go through as key codes. frameHeight flips y to the platform's bottom-up screen space.
PumpResult PumpEvents(int frameHeight);

KeyCode KeyFromSdl(int sdlKeycode);

} // namespace Platform::Sdl
