/*
 * Attaches one object to another after a collision event. OnReceiveEvent picks the first matching
 * receiver and Stick starts the glide and changes the parents; UpdateComponent drives the move and
 * ends it. The owner is marked as in action from Stick until the move is over, and the completion
 * event goes out from within the last tween update, before that mark is cleared.
 */
#include "pretend/components/PtdStickable.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/CollisionSenderEv.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "util/MathExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdStickable);

PtdStickable::PtdStickable() = default;

PtdStickable::~PtdStickable() = default;

void PtdStickable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_stickEvs", m_stickEvs);
}

bool PtdStickable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const StickableEv& receiver : m_stickEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // A receiver can match an event of another kind, which has no collision data to work with.
        const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
        if (!collision) {
            Platform::Log::Warning("ptd stickable on " + Name() + " matched " + ev.m_eventId +
                                   ", which is not a collision event; nothing sticks");
            return false;
        }
        Stick(receiver, collision->m_data);
        return false;
    }
    return false;
}

void PtdStickable::Stick(const StickableEv& receiver, const OnCollideData& data) {
    PtdObject* child = data.m_collider ? data.m_collider->Owner() : nullptr;
    PtdObject* parent = data.m_otherCollider ? data.m_otherCollider->Owner() : nullptr;
    Platform::UiRect* childArea = data.m_colliderData.m_area;
    Platform::UiRect* parentArea = data.m_otherColliderData.m_area;
    Platform::UiRect* root = child ? child->RootTransform() : nullptr;
    // The child's own area may be missing, as it only corrects the centring below.
    if (!root || !parent || !parentArea) {
        Platform::Log::Warning("ptd stickable on " + Name() +
                               " got a collision without both objects and areas");
        return;
    }
    if (Owner()) Owner()->SetIsInAction(true);
    Platform::SceneObject* rootObj = root->Owner();
    // Points into m_stickEvs and is used when the glide completes, so that list must not change
    // during a move.
    const StickableSenderEv* stuck = &receiver.m_onStickedEv;
    if (receiver.m_centerToParent) {
        // The new parent is set before the move, because the target is a position relative to the
        // hit area. The child's area position is subtracted so that this area, not the root, lands
        // on the offset: offset (0, 10) with an area at (5, -20) gives (-5, 30).
        rootObj->SetParent(parentArea->Owner(), true);
        const Platform::Vec2 to =
            receiver.m_offset - (childArea ? childArea->AnchoredPosition() : Platform::Vec2());
        const float duration = MathExtensions::Approximately(receiver.m_duration, 0) ? DefaultCenterDuration
                                                                                     : receiver.m_duration;
        m_tweenMove = std::make_unique<CTweenMove>(rootObj, to, duration, m_moveEase);
        m_tweenMove->SetCompleteCallback([this, stuck] { BroadcastEvent(*stuck); });
    } else {
        // Here the target is relative to the present parent, so the scene parent may change only
        // once the glide is done. A duration of 0 is passed on as it is.
        const Platform::Vec2 to = root->AnchoredPosition() + receiver.m_offset;
        Platform::SceneObject* areaObj = parentArea->Owner();
        m_tweenMove = std::make_unique<CTweenMove>(rootObj, to, receiver.m_duration, m_moveEase);
        m_tweenMove->SetCompleteCallback([this, rootObj, areaObj, stuck] {
            rootObj->SetParent(areaObj, true);
            BroadcastEvent(*stuck);
        });
    }
    m_tweenMove->Play();
    // The pretend parent and the saved record change at once, without waiting for the glide.
    child->SetParent(parent);
    child->ObjectData().RemovePair(SaveKeys::StickToOther);
    child->ObjectData().InsertPair(
        KVData(std::string(SaveKeys::ColliderArea), data.m_otherColliderData.m_id));
}

void PtdStickable::UpdateComponent(float dt) {
    if (!m_tweenMove) return;
    if (m_tweenMove->UpdateTween(dt)) return;
    // The callback ran once inside UpdateTween; dropping the move keeps it from running again.
    m_tweenMove.reset();
    if (Owner()) Owner()->SetIsInAction(false);
}

} // namespace Talvero
