/*
 * Compares the child count with the previous one each frame and either advances the layout or
 * replaces it. A frame that makes or drops a layout does not advance it.
 */
#include "pretend/components/PtdChildLayout.h"

#include "platform/SceneObject.h"

namespace Talvero {

void PtdChildLayout::UpdateComponent(float dt) {
    Platform::SceneObject* self = SceneObj();
    if (!self) return;
    const int count = static_cast<int>(self->ChildCount());
    if (count == m_childCount) {
        // The stored count starts at 0, so an object without children gets here before any
        // MakeLayout; implementations of UpdateLayout must cope with having no layout.
        UpdateLayout(dt);
        return;
    }
    m_childCount = count;
    if (count == 0) {
        DropLayout();
        return;
    }
    m_rects.clear();
    for (int i = 0; i < count; ++i)
        m_rects.push_back(&self->Child(static_cast<size_t>(i))->Rect());
    MakeLayout(m_rects);
}

} // namespace Talvero
