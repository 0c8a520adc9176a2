/*
 * Turns queued pointer and key events into input state that holds still for a whole frame. The
 * Inject calls only append to a queue; BeginFrame drains it in arrival order, updates the key
 * flags and the touch, and passes pointer events on to the EventSystem. The queries read what the
 * last BeginFrame left behind. Everything shares one static state without a lock, so injecting,
 * draining and reading belong on one thread.
 */
#include "platform/Input.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace Platform {

namespace {
enum class Kind { Down, Move, Up, KeyDown, KeyUp };
// Pointer kinds use position and key kinds use key; the Inject calls leave the other at a default.
struct Pending {
    Kind kind;
    Vec2 position;
    KeyCode key;
};

constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

// held lasts from press to release, while down and up are cleared by the next BeginFrame.
// queueHead marks the first event not taken in yet, so a drain that stops early leaves the rest
// where they are.
struct State {
    EventSystem events;
    std::vector<Pending> queue;
    size_t queueHead = 0;
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> down{};
    std::array<bool, KeyCount> up{};
    bool pointerHeld = false;
    Vec2 pointer;
    bool hasTouch = false;
    Touch touch;
    State() { queue.reserve(64); }
};

State& S() {
    static State s;
    return s;
}

// Values at or beyond Count fall back to slot 0, the entry of None, which keeps the array index in
// range.
size_t Index(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    return i < KeyCount ? i : 0;
}

// The enum value is the index, so the order must follow KeyCode. The assert below catches a
// missing name but not two swapped ones.
const char* const g_names[] = {
    "None", "A",     "B",      "C",      "D",         "E",   "F",    "G",     "H",   "I",    "J",  "K",
    "L",    "M",     "N",      "O",      "P",         "Q",   "R",    "S",     "T",   "U",    "V",  "W",
    "X",    "Y",     "Z",      "0",      "1",         "2",   "3",    "4",     "5",   "6",    "7",  "8",
    "9",    "Space", "Return", "Escape", "Backspace", "Tab", "Left", "Right", "Up",  "Down", "F1", "F2",
    "F3",   "F4",    "F5",     "F6",     "F7",        "F8",  "F9",   "F10",   "F11", "F12"};
static_assert(sizeof(g_names) / sizeof(g_names[0]) == KeyCount);

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    // These aliases have no table entry and match only as spelled here; table names match in any
    // case, so "f12" finds F12.
    if (name == "Enter" || name == "enter") return KeyCode::Return;
    if (name == "Esc" || name == "esc") return KeyCode::Escape;
    for (size_t i = 1; i < KeyCount; ++i)
        if (SameName(name, g_names[i])) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    return g_names[Index(key)];
}

int Input::TouchCount() {
    return S().hasTouch ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index != 0 || !S().hasTouch) return {};
    return S().touch;
}

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && S().down[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && S().held[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && S().up[Index(key)];
}
Vec2 Input::PointerPosition() {
    return S().pointer;
}
bool Input::PointerHeld() {
    return S().pointerHeld;
}

void Input::InjectPointerDown(Vec2 p) {
    S().queue.push_back({Kind::Down, p, KeyCode::None});
}
void Input::InjectPointerMove(Vec2 p) {
    S().queue.push_back({Kind::Move, p, KeyCode::None});
}
void Input::InjectPointerUp(Vec2 p) {
    S().queue.push_back({Kind::Up, p, KeyCode::None});
}
void Input::InjectKeyDown(KeyCode k) {
    if (k != KeyCode::None) S().queue.push_back({Kind::KeyDown, {}, k});
}
void Input::InjectKeyUp(KeyCode k) {
    if (k != KeyCode::None) S().queue.push_back({Kind::KeyUp, {}, k});
}
size_t Input::PendingCount() {
    // Taken events stay in the vector until it is drained: 5 queued with 3 taken gives 2.
    return S().queue.size() - S().queueHead;
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    if (s.hasTouch) {
        // An ended touch has been visible for its frame and goes away now; a continuing one counts
        // as Stationary until a move says otherwise.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled)
            s.hasTouch = false;
        else
            s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {0, 0};
    }

    bool pointerChanged = false;
    while (s.queueHead < s.queue.size()) {
        // A copy, because a UI handler called below may inject events and make the queue
        // reallocate.
        Pending e = s.queue[s.queueHead];
        bool transition = (e.kind == Kind::Down && !s.pointerHeld) || (e.kind == Kind::Up && s.pointerHeld);
        // One press or release is taken per frame: Down, Up, Down queued together need three
        // frames. Whatever is queued behind the waiting event, keys included, waits too, which
        // keeps the order.
        if (transition && pointerChanged) break;
        ++s.queueHead;
        // A second press while down only moves the pointer.
        if (e.kind == Kind::Down && s.pointerHeld) e.kind = Kind::Move;
        switch (e.kind) {
        case Kind::Down:
            pointerChanged = true;
            s.pointerHeld = true;
            s.pointer = e.position;
            s.hasTouch = true;
            s.touch = {0, e.position, {0, 0}, TouchPhase::Began};
            s.events.PointerDown(e.position);
            break;
        case Kind::Move:
            if (s.pointerHeld) {
                // Moves within a frame add up: from x 10 to 14 and then 20 gives a delta of 10.
                // The pointer must still hold the old position here, so it is updated afterwards.
                s.touch.deltaPosition += e.position - s.pointer;
                if (s.touch.phase != TouchPhase::Began && !(e.position == s.pointer))
                    s.touch.phase = TouchPhase::Moved;
                s.touch.position = e.position;
            }
            s.pointer = e.position;
            s.events.PointerMove(e.position);
            break;
        case Kind::Up:
            // A release without a press is dropped, position included.
            if (!s.pointerHeld) break;
            pointerChanged = true;
            s.pointerHeld = false;
            s.touch.deltaPosition += e.position - s.pointer;
            s.touch.position = e.position;
            s.touch.phase = TouchPhase::Ended;
            s.pointer = e.position;
            s.events.PointerUp(e.position);
            break;
        case Kind::KeyDown:
            // A repeated down of a held key does not count as a new press. A key pressed and
            // released within one frame ends with down and up both set and held false.
            if (!s.held[Index(e.key)]) s.down[Index(e.key)] = true;
            s.held[Index(e.key)] = true;
            break;
        case Kind::KeyUp:
            if (s.held[Index(e.key)]) s.up[Index(e.key)] = true;
            s.held[Index(e.key)] = false;
            break;
        }
    }
    if (s.queueHead == s.queue.size()) {
        s.queue.clear();
        s.queueHead = 0;
    }
}

void Input::Reset() {
    State& s = S();
    s.events.Forget();
    s.queue.clear();
    s.queueHead = 0;
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.pointerHeld = false;
    s.hasTouch = false;
    s.touch = {};
    s.pointer = {};
}

// Unlike Reset, this leaves the queue, the keys and the touch as they are.
void Input::ForgetObjects() {
    S().events.Forget();
}

EventSystem& Input::Events() {
    return S().events;
}

} // namespace Platform
