#pragma once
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

// The hand of a hint and the wait before it: after `wait` seconds without progress it is due, and
// its owner shows the next step, a drag twice from one place to another (a good to the cart, a
// note to the till) or four taps on a place; then the hand hides and the wait starts again.
// Places are world positions (of the objects' pivots). Advanced by its owner's frame.
class LarkmoorHintHand {
  public:
    LarkmoorHintHand(Platform::UiRect* hand, float wait);
    ~LarkmoorHintHand();

    // Moves the hand; true when the wait is up (once, then the wait starts again). The wait only
    // runs while `waiting` and no hand shows; otherwise it starts from zero.
    bool Update(float dt, bool waiting);
    // The child did something that counts: the hand goes and the wait starts again.
    void Progress();

    void ShowDrag(Platform::Vec2 from, Platform::Vec2 to);
    void ShowTap(Platform::Vec2 at);
    void Hide();
    bool IsShowing() const;

  private:
    void Play();
    // The hand's anchored position that puts its pivot on a world position.
    Platform::Vec2 Place(Platform::Vec2 world);

    Platform::UiRect* m_hand;
    std::unique_ptr<Talvero::CTweenChainer> m_tweener;
    std::unique_ptr<Talvero::CTweenMove> m_move;
    Platform::Vec2 m_from, m_to;
    int m_left = 0;
    float m_wait;
    float m_idle = 0;
};

} // namespace Larkmoor
