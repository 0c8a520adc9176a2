/*
 * Plays the pointing-hand hint as a repeating tween and times the idle wait before the next one.
 * ShowDrag and ShowTap set two end points and a repeat count, and Play then re-enters itself
 * through the tween's completion callback until the count runs out. Nothing moves unless Update is
 * called, since it advances the tween as well as the wait.
 */
#include "game/LarkmoorHintHand.h"

#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

namespace Larkmoor {

namespace {
constexpr int kDrags = 2;
constexpr int kTaps = 4;
constexpr float kDragSeconds = 1.1f;
constexpr float kTapSeconds = 0.45f;
// A tap dips the fingertip this far onto the place.
constexpr float kTapDip = 30;
} // namespace

LarkmoorHintHand::LarkmoorHintHand(Platform::UiRect* hand, float wait)
    : m_hand(hand), m_tweener(std::make_unique<Talvero::CTweenChainer>()), m_wait(wait) {
    if (m_hand) m_hand->Owner()->SetActive(false);
}

LarkmoorHintHand::~LarkmoorHintHand() = default;

// Moves the hand only to read back the anchored position, then restores it. It needs a non-null
// m_hand, which both callers check first.
Platform::Vec2 LarkmoorHintHand::Place(Platform::Vec2 world) {
    const Platform::Vec2 was = m_hand->AnchoredPosition();
    m_hand->SetWorldPosition(world);
    const Platform::Vec2 place = m_hand->AnchoredPosition();
    m_hand->SetAnchoredPosition(was);
    return place;
}

void LarkmoorHintHand::ShowDrag(Platform::Vec2 from, Platform::Vec2 to) {
    if (!m_hand) return;
    m_from = Place(from);
    m_to = Place(to);
    m_left = kDrags;
    m_hand->Owner()->SetActive(true);
    Play();
}

void LarkmoorHintHand::ShowTap(Platform::Vec2 at) {
    if (!m_hand) return;
    m_to = Place(at);
    m_from = m_to + Platform::Vec2(0, kTapDip);
    m_left = kTaps;
    m_hand->Owner()->SetActive(true);
    Play();
}

void LarkmoorHintHand::Play() {
    // Tested before each move: a drag starts with 2, plays at 2 and 1, and the third call finds 0
    // and hides the hand.
    if (m_left-- <= 0) {
        Hide();
        return;
    }
    m_hand->SetAnchoredPosition(m_from);
    // Distance alone tells a tap from a drag, so a drag of 30 units or less would also run at tap
    // speed.
    const bool tap = Platform::Vec2::Distance(m_to, m_from) <= kTapDip;
    const Talvero::MoveData move(m_to, tap ? kTapSeconds : kDragSeconds, Talvero::TweenType::To,
                                 Talvero::Easing::InOutQuad);
    // One tween, made at the first hint and replayed after, so hints allocate nothing.
    if (m_move)
        m_move->SetMove(move);
    else
        m_move = std::make_unique<Talvero::CTweenMove>(Talvero::TargetType::UiRect, m_hand->Owner(), move);
    m_tweener->Stop();
    m_tweener->PlayOnly({static_cast<Talvero::ITween*>(m_move.get())}, [this] { Play(); });
}

void LarkmoorHintHand::Hide() {
    m_left = 0;
    m_tweener->Stop();
    if (m_hand) m_hand->Owner()->SetActive(false);
}

bool LarkmoorHintHand::IsShowing() const {
    return m_hand && m_hand->Owner()->ActiveSelf();
}

bool LarkmoorHintHand::Update(float dt, bool waiting) {
    m_tweener->Update(dt);
    // With m_wait at zero or below, no hint ever falls due.
    if (!waiting || IsShowing() || m_wait <= 0) {
        m_idle = 0;
        return false;
    }
    if ((m_idle += dt) < m_wait) return false;
    m_idle = 0;
    return true;
}

void LarkmoorHintHand::Progress() {
    m_idle = 0;
    Hide();
}

} // namespace Larkmoor
