/*
 * Gives depth sorting a height to compare and a way to reorder. Pivot yields the height, and
 * SortLayer puts the owner last among its siblings, so of several siblings sorted in turn the last
 * one called ends up last.
 */
#include "pretend/components/PtdLayerable.h"

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdLayerable);

void PtdLayerable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_layerableArea", m_layerableArea);
}

void PtdLayerable::InitComponent(ISceneStarter&, IGameController&) {
    m_layerArea = m_layerableArea;
    if (!m_layerArea && Owner()) {
        Platform::Log::Warning("ptd layerable of " + Owner()->ObjectId() +
                               " has no layerable area, sorting by its own rect");
        m_layerArea = Owner()->RootTransform();
    }
}

float PtdLayerable::Pivot() const {
    Platform::UiRect* root = Owner() ? Owner()->RootTransform() : nullptr;
    if (!root) return 0;
    // With the root at y 50 and an area 80 high the pivot is 10.
    float half = m_layerArea ? m_layerArea->Height() / 2 : 0;
    return root->AnchoredPosition().y - half;
}

void PtdLayerable::SortLayer() {
    Platform::UiRect* root = Owner() ? Owner()->RootTransform() : nullptr;
    if (root && root->Owner()) root->Owner()->SetAsLastSibling();
}

} // namespace Talvero
