/*
 * Shows the player a move by gliding a hand picture over the scene. Show turns a hint step into a
 * short list of glides and a number of rounds, and Play runs them one at a time, called again by
 * the end of each glide until the rounds are used up and the hand hides. Update has to be called
 * with the passing time: it drives the glides and also measures how long the player has been idle.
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
constexpr int kHolds = 2;
constexpr float kDragSeconds = 1.1f;
constexpr float kTapSeconds = 0.45f;
// Long enough to read as "keep pressing" rather than a tap.
constexpr float kHoldSeconds = 1.2f;
constexpr float kOverSeconds = 0.6f;
// A tap dips the fingertip this far onto the place.
constexpr float kTapDip = 30;
} // namespace

LarkmoorHintHand::LarkmoorHintHand(Platform::UiRect* hand, float wait)
    : m_hand(hand), m_tweener(std::make_unique<Talvero::CTweenChainer>()), m_wait(wait) {
    if (m_hand) m_hand->Owner()->SetActive(false);
}

LarkmoorHintHand::~LarkmoorHintHand() = default;

// Converts a world position to the hand's anchored one by moving the hand there, reading it back
// and restoring it. The hand must exist, which Show checks first.
Platform::Vec2 LarkmoorHintHand::Place(Platform::Vec2 world) {
    const Platform::Vec2 was = m_hand->AnchoredPosition();
    m_hand->SetWorldPosition(world);
    const Platform::Vec2 place = m_hand->AnchoredPosition();
    m_hand->SetAnchoredPosition(was);
    return place;
}

void LarkmoorHintHand::Add(Glide glide) {
    if (m_glideCount < m_glides.size()) m_glides[m_glideCount++] = glide;
}

void LarkmoorHintHand::Show(const HintStep& step) {
    if (!m_hand || step.IsNone()) return;
    m_glideCount = 0;
    m_next = 0;
    const Platform::Vec2 at = Place(step.at);
    const Platform::Vec2 above = at + Platform::Vec2(0, kTapDip);
    switch (step.kind) {
    case HintStep::Kind::Drag:
        Add({at, Place(step.to), kDragSeconds, true});
        m_rounds = kDrags;
        break;
    case HintStep::Kind::Tap:
        Add({above, at, kTapSeconds, true});
        m_rounds = kTaps;
        break;
    default: {
        // Down on the arrow, held there, then over to the button and a tap on it.
        const Platform::Vec2 button = Place(step.to);
        const Platform::Vec2 overButton = button + Platform::Vec2(0, kTapDip);
        Add({above, at, kTapSeconds, true});
        // A glide from a place to itself keeps the hand still for the length of the hold.
        Add({at, at, kHoldSeconds});
        Add({at, overButton, kOverSeconds});
        Add({overButton, button, kTapSeconds});
        m_rounds = kHolds;
        break;
    }
    }
    m_hand->Owner()->SetActive(true);
    Play();
}

void LarkmoorHintHand::Play() {
    // The end of the list closes a round. A drag has one glide and two rounds, so the third call
    // brings the rounds to 0 and hides the hand.
    if (m_next >= m_glideCount) {
        m_next = 0;
        --m_rounds;
    }
    if (m_rounds <= 0 || m_glideCount == 0) {
        Hide();
        return;
    }
    const Glide& glide = m_glides[m_next++];
    // Only a round's first glide jumps to its start; the others begin where the one before ended.
    if (glide.jump) m_hand->SetAnchoredPosition(glide.from);
    const Talvero::MoveData move(glide.to, glide.seconds, Talvero::TweenType::To, Talvero::Easing::InOutQuad);
    // One tween, made at the first hint and replayed after, so hints allocate nothing.
    if (m_move)
        m_move->SetMove(move);
    else
        m_move = std::make_unique<Talvero::CTweenMove>(Talvero::TargetType::UiRect, m_hand->Owner(), move);
    m_tweener->Stop();
    m_tweener->PlayOnly({static_cast<Talvero::ITween*>(m_move.get())}, [this] { Play(); });
}

void LarkmoorHintHand::Hide() {
    // With the counters at zero, a Play that still arrived would find no glide and just hide the
    // hand again.
    m_rounds = 0;
    m_glideCount = 0;
    m_next = 0;
    m_tweener->Stop();
    if (m_hand) m_hand->Owner()->SetActive(false);
}

bool LarkmoorHintHand::IsShowing() const {
    return m_hand && m_hand->Owner()->ActiveSelf();
}

bool LarkmoorHintHand::Update(float dt, bool waiting) {
    m_tweener->Update(dt);
    // Idle time builds up only while the caller waits for the player and no hint is on screen;
    // anything else starts it over. A wait of 0 or less turns the hints off.
    if (!waiting || IsShowing() || m_wait <= 0) {
        m_idle = 0;
        return false;
    }
    // With a wait of 5 seconds, true comes once in the frame that reaches 5, and the count then
    // starts again from 0.
    if ((m_idle += dt) < m_wait) return false;
    m_idle = 0;
    return true;
}

void LarkmoorHintHand::Progress() {
    // The player did something, so the full wait has to pass again before the next hint.
    m_idle = 0;
    Hide();
}

} // namespace Larkmoor
