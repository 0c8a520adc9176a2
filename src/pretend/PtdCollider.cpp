/*
 * Gives an object its collider areas, reacts to overlaps and finds areas again for loaded records.
 * InitComponent appends the generated areas to the listed ones, so ProvideData can find them by id
 * only afterwards. For an overlapping pair, ShouldCollide picks a trigger, sends its event and
 * reports the drop as settled.
 */
#include "pretend/PtdCollider.h"

#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/StringExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdCollider);

void PtdCollider::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_colliders", m_colliders);
    v.Field("m_hasRuntimeCollider", m_hasRuntimeCollider);
    v.Field("m_runtimeColliders", m_runtimeColliders);
    v.Field("m_collisionTriggers", m_collisionTriggers);
}

void PtdCollider::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (m_hasRuntimeCollider) {
        for (const RuntimeColliderData& runtime : m_runtimeColliders)
            if (std::optional<ColliderData> area = runtime.Generate())
                m_colliders.push_back(std::move(*area));
    }
    m_rootUiRect = &Rect();
}

bool PtdCollider::ShouldCollide(const OnCollideData& collideData) {
    const CollisionData* trigger = nullptr;
    // The first fitting trigger wins, so list order decides when several patterns fit the same
    // pair.
    for (const CollisionData& t : m_collisionTriggers) {
        if (t.Matches(collideData.m_colliderData.m_id, collideData.m_otherColliderData.m_id)) {
            trigger = &t;
            break;
        }
    }
    if (!trigger) return false;

    // A trigger without an event still settles the drop; there is just nothing to tell.
    if (trigger->m_senderEv.IsSendable()) {
        const CollisionSenderEv ev(trigger->m_senderEv, collideData);
        ICollider* self = collideData.m_collider;
        // The counterpart is whichever collider of the pair this object does not own, so this
        // works for the dropped side and the hit side. It gets the event directly as Internal,
        // before the broadcast.
        ICollider* other =
            self && self->Owner() == Owner() ? collideData.m_otherCollider : collideData.m_collider;
        if (other && other->Owner()) other->Owner()->OnReceiveEvent(ev, EventScope::Internal);
        BroadcastEvent(ev);
    }
    return true;
}

std::optional<ParentAreaData> PtdCollider::ProvideData(const SaveObjectData& data) {
    std::string parent, area;
    // Records of another parent get no answer, which lets the provider search move on to the next
    // component.
    if (!Owner() || !data.TryGetString(SaveKeys::Parent, parent) || parent != Owner()->ObjectId())
        return std::nullopt;
    if (!data.TryGetString(SaveKeys::ColliderArea, area)) return std::nullopt;
    for (const ColliderData& c : m_colliders)
        if (StringExt::IsEqual(c.m_id, area)) return ParentAreaData{c.m_area};
    return std::nullopt;
}

} // namespace Talvero
