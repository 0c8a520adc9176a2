#pragma once
#include <array>
#include <cstddef>
#include <memory>

#include "platform/Math.h"

namespace Platform {
class SceneObject;
class UiRect;
} // namespace Platform

namespace Talvero {
class CTweenChainer;
class CTweenMove;
} // namespace Talvero

namespace Larkmoor {

// What the hand shows, in world positions: a drag from `at` to `to` (a good to the cart, the net
// over a fish), taps on `at` (a button), or a press held on `at` (an arrow that moves something
// while it is held) followed by a tap on `to` (the button that comes next). None shows nothing.
struct HintStep {
    enum class Kind { None, Drag, Tap, HoldThenTap };
    Kind kind = Kind::None;
    Platform::Vec2 at;
    Platform::Vec2 to;

    static HintStep Drag(Platform::Vec2 from, Platform::Vec2 to) { return {Kind::Drag, from, to}; }
    static HintStep Tap(Platform::Vec2 at) { return {Kind::Tap, at, at}; }
    static HintStep HoldThenTap(Platform::Vec2 hold, Platform::Vec2 tap) { return {Kind::HoldThenTap, hold, tap}; }
    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const HintStep&) const = default;
};

// The hand of a hint and the wait before it: after `wait` seconds without progress it is due, and
// its owner shows the next step: a drag twice, four taps, or a hold and a tap twice; then the hand
// hides and the wait starts again. Places are world positions (of the objects' pivots). Advanced
// by its owner's frame.
class LarkmoorHintHand {
  public:
    LarkmoorHintHand(Platform::UiRect* hand, float wait);
    ~LarkmoorHintHand();

    // Moves the hand; true when the wait is up (once, then the wait starts again). The wait only
    // runs while `waiting` and no hand shows; otherwise it starts from zero.
    bool Update(float dt, bool waiting);
    // The child did something that counts: the hand goes and the wait starts again.
    void Progress();

    void Show(const HintStep& step);
    void ShowDrag(Platform::Vec2 from, Platform::Vec2 to) { Show(HintStep::Drag(from, to)); }
    void ShowTap(Platform::Vec2 at) { Show(HintStep::Tap(at)); }
    void Hide();
    bool IsShowing() const;

  private:
    // One glide of the hand, in its anchored positions; a jump puts it on `from` first.
    struct Glide {
        Platform::Vec2 from, to;
        float seconds = 0;
        bool jump = false;
    };
    void Add(Glide glide);
    void Play();
    // The hand's anchored position that puts its pivot on a world position.
    Platform::Vec2 Place(Platform::Vec2 world);

    Platform::UiRect* m_hand;
    std::unique_ptr<Talvero::CTweenChainer> m_tweener;
    std::unique_ptr<Talvero::CTweenMove> m_move;
    // The glides of one showing of the step, played m_rounds times.
    std::array<Glide, 5> m_glides;
    size_t m_glideCount = 0;
    size_t m_next = 0;
    int m_rounds = 0;
    float m_wait;
    float m_idle = 0;
};

} // namespace Larkmoor
