/*
 * Remembers the drawer of the object being dragged and, on each update, draws at its tip on the
 * retained canvases whose world rectangles overlap the tip's.
 */
#include "pretend/PtdDrawingController.h"

#include <algorithm>

#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdCanvas.h"
#include "pretend/components/PtdDrawer.h"
#include "util/RectExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

void PtdDrawingController::RetainComponent(IComponent& comp) {
    auto* canvas = dynamic_cast<PtdCanvas*>(&comp);
    if (canvas && std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
}

void PtdDrawingController::BeginInteraction(PtdObject& obj) {
    // An object without a drawer sets this to null, which also clears an earlier drawer and makes
    // the update return at once.
    m_drawer = obj.ComponentSystem().GetComponent<PtdDrawer>();
}

void PtdDrawingController::UpdateController(float) {
    if (!m_drawer || !m_drawer->m_drawArea) return;
    const Platform::UiRect& tip = *m_drawer->m_drawArea;
    // World positions with the rectangles' own sizes.
    const Platform::Rect tipRect = UiRectExtensions::RectWorldPos(tip);
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        PtdCanvas* canvas = m_canvases[i];
        if (!canvas->m_canvasArea) continue;
        if (!RectExt::Intersects(UiRectExtensions::RectWorldPos(*canvas->m_canvasArea), tipRect)) continue;
        // The loop goes on after a hit, so overlapping canvases are both drawn on, and a resting
        // tip draws again each frame.
        canvas->Draw(tip.WorldPosition(), m_drawer->m_color);
    }
}

} // namespace Talvero
