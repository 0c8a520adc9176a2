/*
 * Removes an object that collides with this one by animating it away and then marking it
 * destroyed. OnReceiveEvent accepts only collision events and finds the target through the
 * collider, and Destroy takes the target over and starts the tweens. They run on this component's
 * own m_tweener, so the finishing step depends on UpdateComponent being called here, not on the
 * target.
 */
#include "pretend/components/PtdDestroyer.h"

#include <memory>

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/CollisionSenderEv.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdDestroyer);

void PtdDestroyer::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_destroyEvs", m_destroyEvs);
}

bool PtdDestroyer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision) return false;
    for (const DestroyerEv& receiver : m_destroyEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        PtdObject* target = collision->m_data.m_collider ? collision->m_data.m_collider->Owner() : nullptr;
        if (target && target->RootTransform() && Owner() && Owner()->RootTransform())
            Destroy(receiver, *target);
        // A matching receiver consumes the event even when the target or a root transform is
        // missing and nothing is destroyed.
        return true;
    }
    return false;
}

void PtdDestroyer::Destroy(const DestroyerEv& receiver, PtdObject& target) {
    // The busy mark holds until the tweens are done; PtdDraggable refuses to start a drag on a
    // busy object, so the target cannot be picked up while it vanishes.
    target.SetIsInAction(true);
    Platform::SceneObject* rootObj = target.RootTransform()->Owner();
    const Platform::UiRect& self = *Owner()->RootTransform();
    rootObj->SetParent(self.Owner(), true);
    PtdObject* victim = &target;
    const BaseSenderEv* destroyed = &receiver.m_onDestroyedEv;
    // The callback runs frames later and holds plain pointers, so the target and the receiver's
    // entry in m_destroyEvs must outlive the tweens.
    auto done = [this, victim, destroyed] {
        victim->SetIsInAction(false);
        victim->SetIsDestroyed(true);
        // Raised after both marks are set, so listeners already see the object as destroyed.
        BroadcastEvent(*destroyed);
    };
    if (receiver.m_destroyTweenId.empty()) {
        // The anchor is a fraction of this object's size per axis: (0.5, 0) on a 200 by 100
        // rectangle gives (100, 0).
        const Platform::Vec2 anchor = Platform::Vec2::Scale(receiver.m_anchorFromCenter, self.Size());
        std::vector<std::unique_ptr<ITween>> tweens;
        tweens.push_back(std::make_unique<CTweenMove>(rootObj, anchor, m_destroyTime, m_destroyEase));
        tweens.push_back(
            std::make_unique<CTweenScale>(rootObj, Platform::Vec2(0, 0), m_destroyTime, 0.0f, m_destroyEase));
        m_tweener.PlayOnly(std::move(tweens), done);
        return;
    }
    TweenSet own = target.Tweener().GetExistingTweens(receiver.m_destroyTweenId);
    if (own.Empty())
        Platform::Log::Warning("ptd destroyer on " + Name() + " finds no tween " + receiver.m_destroyTweenId +
                               " on " + target.Name());
    m_tweener.PlayOnly(own, done);
}

} // namespace Talvero
