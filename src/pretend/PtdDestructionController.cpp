#include "pretend/PtdDestructionController.h"

#include <algorithm>

#include "pretend/IGameController.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdObject.h"

namespace Talvero {

void PtdDestructionController::RetainComponent(IComponent& comp) {
    auto* r = dynamic_cast<IRespawnable*>(&comp);
    if (r && std::find(m_destroyables.begin(), m_destroyables.end(), r) == m_destroyables.end())
        m_destroyables.push_back(r);
}

void PtdDestructionController::UpdateController(float dt) {
    for (size_t i = 0; i < m_destroyables.size(); ++i) {
        IRespawnable* r = m_destroyables[i];
        PtdObject* owner = r->Owner();
        // Still playing its destroy animation, or not destroyed at all.
        if (!owner || owner->IsInAction() || !owner->IsDestroyed()) continue;
        if (!r->HasRespawned()) {
            r->SetHasRespawned(true);
            // The respawnable puts the object back and starts its animation; it runs from next frame.
            const auto& comps = owner->ComponentSystem().Components();
            for (size_t k = 0; k < comps.size(); ++k)
                comps[k]->Reinit();
            continue;
        }
        if (r->Respawn(dt)) continue;
        r->SetHasRespawned(false);
        owner->SetIsDestroyed(false);
        m_gameController->OnComponentProcessed(this, *r);
    }
}

} // namespace Talvero
