#include "pretend/PtdGroundController.h"

#include <algorithm>

#include "pretend/IGameController.h"
#include "pretend/IGravityable.h"
#include "pretend/IGroundable.h"
#include "pretend/PtdObject.h"

namespace Talvero {

namespace {
template <class T> void InsertOnce(std::vector<T*>& set, T* item) {
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}
} // namespace

void PtdGroundController::RetainComponent(IComponent& comp) {
    if (auto* ground = dynamic_cast<IGroundable*>(&comp)) InsertOnce(m_groundables, ground);
}

void PtdGroundController::ProcessInteraction(PtdObject& obj) {
    IGravityable* g = obj.ComponentSystem().GetComponent<IGravityable>();
    if (!g) return;
    g->SetShouldFall(true);
    obj.SetIsInAction(true);
    InsertOnce(m_gravityables, g);
}

void PtdGroundController::OnProcessedComponent(IComponent& comp) {
    PtdObject* owner = comp.Owner();
    IGravityable* g = owner ? owner->ComponentSystem().GetComponent<IGravityable>() : nullptr;
    if (!g) return;
    // Another controller took the object over (it stuck somewhere): its fall ends here.
    g->SetShouldFall(false);
    std::erase(m_gravityables, g);
}

void PtdGroundController::UpdateController(float dt) {
    // By index: reporting a settled object reaches the other controllers, which may drop or
    // take over objects while this loop runs.
    for (size_t i = 0; i < m_gravityables.size(); ++i) {
        IGravityable* g = m_gravityables[i];
        if (!g->ShouldFall()) continue;
        if (!g->BeganLanded()) {
            g->OnFalling(dt);
            for (size_t k = 0; k < m_groundables.size(); ++k) {
                if (m_groundables[k]->IsGrounded(*g)) {
                    g->SetBeganLanded(true);
                    break;
                }
            }
            continue;
        }
        if (!g->HasGrounded(dt)) continue;
        g->SetShouldFall(false);
        if (PtdObject* owner = g->Owner()) owner->SetIsInAction(false);
        m_controller->OnComponentProcessed(this, *g);
    }
}

} // namespace Talvero
