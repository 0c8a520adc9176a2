#include "pretend/PtdLayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/UiRect.h"
#include "pretend/ILayerable.h"
#include "pretend/PtdObject.h"

namespace Talvero {

void PtdLayerController::RetainComponent(IComponent& comp) {
    if (auto* layerable = dynamic_cast<ILayerable*>(&comp)) m_layerables.push_back(layerable);
}

void PtdLayerController::MoveToLayerGroup(ILayerable& layerable) {
    PtdObject* owner = layerable.Owner();
    if (!owner || owner->Parent() || !m_layerGroup || !m_layerGroup->Owner() || !owner->RootTransform())
        return;
    Platform::SceneObject* obj = owner->RootTransform()->Owner();
    // An object cannot go below itself; the layer group inside a layerable object is an authoring
    // slip that would otherwise tear the hierarchy.
    if (!obj || obj == m_layerGroup->Owner() || m_layerGroup->Owner()->IsChildOf(obj)) return;
    if (obj->Parent() != m_layerGroup->Owner()) obj->SetParent(m_layerGroup->Owner(), false);
}

void PtdLayerController::OnStartGame() {
    for (ILayerable* l : m_layerables)
        MoveToLayerGroup(*l);
    SortExisting();
}

void PtdLayerController::SortExisting() {
    // A pivot that is not a number sorts first rather than breaking the ordering.
    auto key = [](const ILayerable* l) {
        float p = l->Pivot();
        return std::isnan(p) ? -std::numeric_limits<float>::infinity() : p;
    };
    std::sort(m_layerables.begin(), m_layerables.end(),
              [&key](const ILayerable* a, const ILayerable* b) { return key(a) < key(b); });
    for (size_t i = m_layerables.size(); i-- > 0;) {
        ILayerable* l = m_layerables[i];
        if (l->Owner() && !l->Owner()->Parent()) l->SortLayer();
    }
}

void PtdLayerController::UpdateController(float) {
    if (!m_processedComponent) return;
    PtdObject* owner = m_processedComponent->Owner();
    // Still moving (falling, sticking): try again next frame.
    if (owner && owner->IsInAction()) return;
    if (owner) {
        if (ILayerable* l = owner->ComponentSystem().GetComponent<ILayerable>(); l && !owner->Parent()) {
            MoveToLayerGroup(*l);
            SortExisting();
        }
    }
    m_processedComponent = nullptr;
}

} // namespace Talvero
