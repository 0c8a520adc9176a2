/*
 * Pairs a dropped object's active colliders with retained ones that share its horizontal span,
 * then compares their areas frame by frame until one pair is accepted. ProcessInteraction builds
 * the two lists once, at the drop; UpdateController runs CheckCollision on them and reports a hit
 * through the game controller. Both ways of ending a task, a hit here or a report from another
 * controller, go through CloseTasksOf. While the update loop runs, tasks are only marked closed,
 * so the task it is working on stays alive.
 */
#include "pretend/PtdCollisionController.h"

#include <algorithm>
#include <cmath>

#include "platform/UiRect.h"
#include "pretend/ICollider.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "util/RectExt.h"
#include "util/StringExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

namespace {

bool HasOwnerRect(const ICollider* c) {
    return c && c->Owner() && c->Owner()->RootTransform();
}

// Assigning into the scratch record keeps its strings' storage from check to check.
void Fill(ColliderData& into, const ColliderData& from) {
    into.m_id.assign(from.m_id);
    into.m_area = from.m_area;
}

} // namespace

ICollider* CollisionTask::CheckCollision(OnCollideData& scratch) const {
    for (size_t t = 0; t < m_targets.size(); ++t) {
        ICollider* target = m_targets[t];
        // An object in action is passed over, not given up: the task stays open and is tried again
        // on the next update.
        if (!target->Owner() || target->Owner()->IsInAction()) continue;
        for (size_t c = 0; c < m_checkedColliders.size(); ++c) {
            ICollider* candidate = m_checkedColliders[c];
            // Areas are read by index: a reaction to a trigger's event may change them.
            for (size_t a = 0; a < target->Colliders().size(); ++a) {
                for (size_t b = 0; b < candidate->Colliders().size(); ++b) {
                    // Asked again for each pair, because a reaction to the previous pair may have
                    // switched the candidate off.
                    if (!candidate->IsActive()) continue;
                    const ColliderData& area = target->Colliders()[a];
                    const ColliderData& other = candidate->Colliders()[b];
                    if (!area.m_area || !other.m_area) continue;
                    if (!RectExt::Intersects(UiRectExtensions::RectAgainstRoot(*area.m_area),
                                             UiRectExtensions::RectAgainstRoot(*other.m_area)))
                        continue;
                    // Two things stuck to the same object do not collide with each other.
                    PtdObject* p1 = target->Owner()->Parent();
                    PtdObject* p2 = candidate->Owner() ? candidate->Owner()->Parent() : nullptr;
                    // Two objects without a parent are not treated as sharing one, so they can
                    // still collide.
                    if (p1 && p2 && p1 == p2) continue;
                    // The pair is copied before ShouldCollide runs, so the record stays valid even
                    // if a reaction changes the area lists.
                    scratch.m_collider = target;
                    Fill(scratch.m_colliderData, area);
                    scratch.m_otherCollider = candidate;
                    Fill(scratch.m_otherColliderData, other);
                    // The candidate is asked only when the target declines, and with the same
                    // record. The target is returned whichever side accepted; if both decline, the
                    // search goes on with the next pair.
                    if (target->ShouldCollide(scratch) || candidate->ShouldCollide(scratch)) return target;
                }
            }
        }
    }
    return nullptr;
}

void PtdCollisionController::RetainComponent(IComponent& comp) {
    auto* collider = dynamic_cast<ICollider*>(&comp);
    if (collider && std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end())
        m_colliders.push_back(collider);
}

void PtdCollisionController::ProcessInteraction(PtdObject& obj) {
    std::vector<ICollider*> targets;
    // Activity of the dropped object's colliders is settled here: one that is inactive now stays
    // out of this task even if it is switched on later.
    for (ICollider* c : obj.ComponentSystem().GetComponents<ICollider>())
        if (c->IsActive()) targets.push_back(c);

    std::vector<ICollider*> candidates;
    for (ICollider* candidate : m_colliders) {
        for (ICollider* target : targets) {
            if (!HasOwnerRect(candidate) || !HasOwnerRect(target)) continue;
            // Keeps an object from colliding with its own colliders.
            if (StringExt::IsEqual(candidate->Owner()->ObjectId(), target->Owner()->ObjectId())) continue;
            const Platform::Rect cr = UiRectExtensions::RectAgainstRoot(*candidate->Owner()->RootTransform());
            const Platform::Rect tr = UiRectExtensions::RectAgainstRoot(*target->Owner()->RootTransform());
            // Only the horizontal overlap counts here; the areas decide at check time.
            Platform::Rect level = cr;
            level.y = tr.y;
            if (!RectExt::Intersects(level, tr)) continue;
            // The real y counts again here, since only the copy was levelled. With equal x and y
            // 150 apart, the overlap test passes but the distance of 150 is not below 100, so the
            // candidate goes to the back.
            const float distance = Platform::Vec2::Distance({cr.x, cr.y}, {tr.x, tr.y});
            if (distance < kNearDistance)
                candidates.insert(candidates.begin(), candidate);
            else
                candidates.push_back(candidate);
        }
    }
    m_collisionTasks.push_back(
        std::make_unique<CollisionTask>(&obj, std::move(targets), std::move(candidates)));
}

void PtdCollisionController::OnProcessedComponent(IComponent& comp) {
    if (comp.Owner()) CloseTasksOf(*comp.Owner());
}

void PtdCollisionController::CloseTasksOf(const PtdObject& owner) {
    for (auto& task : m_collisionTasks)
        if (task->Owner() && task->Owner()->ObjectId() == owner.ObjectId()) task->Close();
    // During the update loop this erase is left to UpdateController, which still holds a pointer
    // to the task it is checking.
    if (!m_checking) DropClosedTasks();
}

void PtdCollisionController::DropClosedTasks() {
    std::erase_if(m_collisionTasks, [](const std::unique_ptr<CollisionTask>& t) { return t->IsClosed(); });
}

void PtdCollisionController::UpdateController(float) {
    if (m_collisionTasks.empty()) return;
    // Reactions to trigger events may open or close tasks; closed ones go after the loop.
    m_checking = true;
    // The size is read on each pass, so a task opened by a reaction is checked in the same update.
    for (size_t i = 0; i < m_collisionTasks.size(); ++i) {
        CollisionTask* task = m_collisionTasks[i].get();
        if (task->IsClosed()) continue;
        ICollider* hit = task->CheckCollision(m_scratch);
        if (!hit) continue;
        task->Close();
        // The other tasks of this object are settled as well: a drop never fires twice.
        if (task->Owner()) CloseTasksOf(*task->Owner());
        // The game controller leaves out the reporting controller, so OnProcessedComponent is not
        // called here for this hit; that is why the tasks were closed directly above.
        m_gameController->OnComponentProcessed(this, *hit);
    }
    m_checking = false;
    DropClosedTasks();
}

std::vector<const CollisionTask*> PtdCollisionController::OpenTasks() const {
    std::vector<const CollisionTask*> out;
    for (const auto& t : m_collisionTasks)
        if (!t->IsClosed()) out.push_back(t.get());
    return out;
}

} // namespace Talvero
