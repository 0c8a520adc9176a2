/*
 * Watches for a lack of progress and then has the hand point out a next step. Progress events
 * reset the wait kept by the hint hand, while the per-frame update advances it and, once it is
 * due, looks up a start place and picks a drag or a tap. InitComponent makes the hand helper, and
 * the null checks elsewhere cover calls that come before it.
 */
#include "game/LarkmoorIdleHint.h"

#include "game/LarkmoorHintHand.h"
#include "platform/FieldVisitor.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdDragDrop.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorIdleHint);

LarkmoorIdleHint::LarkmoorIdleHint() = default;
LarkmoorIdleHint::~LarkmoorIdleHint() = default;

void LarkmoorIdleHint::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_delay", m_delay);
    v.Field("m_hand", m_hand);
    v.Field("m_fromAreas", m_fromAreas);
    v.Field("m_to", m_to);
    v.Field("m_progressEvs", m_progressEvs);
}

void LarkmoorIdleHint::InitComponent(Talvero::ISceneStarter& sceneStarter, Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_hint = std::make_unique<LarkmoorHintHand>(m_hand, m_delay);
    // Taking the current state here keeps the first frame from being treated as a switch.
    m_wasActive = IsActive();
}

bool LarkmoorIdleHint::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    // The base class goes first, so the IsActive test below already reflects a switch made by this
    // same event.
    const bool handled = PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return handled;
    for (const Talvero::BaseReceiverEv& progress : m_progressEvs) {
        if (!progress.Matches(ev, scope)) continue;
        if (m_hint) m_hint->Progress();
        return true;
    }
    return handled;
}

void LarkmoorIdleHint::UpdateComponent(float dt) {
    if (!m_hint) return;
    // Switched off by an event: the hand goes. Inactive, the wait stays at zero.
    if (IsActive() != m_wasActive) {
        m_wasActive = IsActive();
        if (!m_wasActive) m_hint->Hide();
    }
    // Called while inactive too, because this is also what sets the wait back to zero.
    if (!m_hint->Update(dt, IsActive())) return;
    Platform::Vec2 from;
    // The wait was reset when it fell due, so if no step is found the next try comes a full
    // m_delay later.
    if (!NextStep(from)) return;
    if (m_to)
        m_hint->ShowDrag(from, m_to->WorldPosition());
    else
        m_hint->ShowTap(from);
}

bool LarkmoorIdleHint::NextStep(Platform::Vec2& from) const {
    for (const Platform::UiRect* area : m_fromAreas) {
        if (!area) continue;
        const Platform::SceneObject* obj = area->Owner();
        for (size_t i = 0; i < obj->ChildCount(); ++i) {
            const Platform::SceneObject* child = obj->Child(i);
            if (!child->ActiveSelf()) continue;
            // A good already put down (its drag switched off) is no next step.
            if (const auto* drag = child->GetComponent<Talvero::PtdDragDrop>(); drag && !drag->IsActive()) continue;
            // The middle of the piece: goods in the cart stand on their pivots.
            Platform::Vec2 corners[4];
            child->Rect().WorldCorners(corners);
            // The mean of two opposite corners is the centre: (0, 0) and (10, 4) give (5, 2).
            from = (corners[0] + corners[2]) * 0.5f;
            return true;
        }
    }
    return false;
}

bool LarkmoorIdleHint::IsShowing() const {
    return m_hint && m_hint->IsShowing();
}

} // namespace Larkmoor
