#pragma once
#include <string_view>

#include "platform/EventSystem.h"
#include "platform/Math.h"

namespace Platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vec2 position;
    // Movement during this frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "S", "s", "F12", "Space", "Escape", "Left", "7"...; KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyName(KeyCode key);

// The input of the current frame: one pointer (the mouse, or the first finger) that is also the
// first touch, and the keyboard. Input comes in through the Inject calls (the window backend,
// scripted play, tests) and is taken in at the start of the next frame, before any script's
// update: Runtime::Step calls BeginFrame. That is also when the pointer events are sent to the
// UI (EventSystem). A press and its release never fall into the same frame: an injected release
// (or press) that would is kept for the next frame, so a touch always shows Began for one frame
// and Ended for a later one.
class Input {
  public:
    // 1 while the pointer is down, including the frame it went up in (phase Ended); else 0.
    static int TouchCount();
    // The touch; only index 0 exists.
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vec2 PointerPosition();
    static bool PointerHeld();

    static void InjectPointerDown(Vec2 screenPosition);
    static void InjectPointerMove(Vec2 screenPosition);
    static void InjectPointerUp(Vec2 screenPosition);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Injected events not taken in yet.
    static size_t PendingCount();

    // Called by the runtime at the start of every frame.
    static void BeginFrame();
    // Drops every press, key and pending event (a new runtime).
    static void Reset();
    // Drops the press without sending events (the scene's objects are going away).
    static void ForgetObjects();

    static EventSystem& Events();
};

} // namespace Platform
