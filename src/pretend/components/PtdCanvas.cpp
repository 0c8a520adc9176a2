/*
 * Paints by moving ready-made image stamps to the requested positions. InitComponent checks the
 * setup and fills m_renderers with hidden stamps, and Draw then hands them out in order through
 * m_curIdx. When the setup is refused, m_renderers stays empty and Draw does nothing, so callers
 * need no check of their own.
 */
#include "pretend/components/PtdCanvas.h"

#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/MathExtensions.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdCanvas);

void PtdCanvas::Fields(Platform::FieldVisitor& v) {
    v.Field("m_canvasArea", m_canvasArea);
    v.Field("m_reference", m_reference);
    v.Field("m_size", m_size);
    v.Field("m_maxCapacity", m_maxCapacity);
    v.Field("m_isRecycleable", m_isRecycleable);
}

void PtdCanvas::InitComponent(ISceneStarter&, IGameController&) {
    // A repeated call keeps the existing stamps; going on would append the reference and a new set
    // of copies to the list.
    if (!m_renderers.empty()) return;
    const std::string who = Owner() ? Owner()->ObjectId() : Name();
    if (!m_reference || !m_reference->Owner() || !m_canvasArea || !m_canvasArea->Owner()) {
        Platform::Log::Error("ptd canvas of " + who +
                             " has no reference or canvas area, it cannot be drawn on");
        return;
    }
    if (m_maxCapacity < 1) {
        Platform::Log::Error("ptd canvas of " + who + " has a capacity below 1, it cannot be drawn on");
        return;
    }
    Platform::SceneObject* reference = m_reference->Owner();
    Platform::SceneObject* area = m_canvasArea->Owner();
    // The reference is itself moved under the area below, which cannot work when the area is the
    // reference or lies beneath it.
    if (reference == area || area->IsChildOf(reference)) {
        Platform::Log::Error("ptd canvas of " + who +
                             " has its canvas area inside its reference, it cannot be drawn on");
        return;
    }
    m_renderers.reserve(static_cast<size_t>(m_maxCapacity));
    for (int i = 0; i < m_maxCapacity; ++i) {
        Platform::Image* stamp = m_reference;
        if (i > 0) {
            // The first pass has already put the reference under the area, so its parent is the
            // area by the time copies are made.
            Platform::SceneObject* copy = Platform::Instantiate(*reference, reference->Parent());
            stamp = copy ? copy->GetComponent<Platform::Image>() : nullptr;
            // A failed copy ends the loop but keeps the stamps made so far. Draw goes by the size
            // of m_renderers, not by m_maxCapacity, so a shorter list still works.
            if (!stamp) break;
        }
        Platform::SceneObject* obj = stamp->Owner();
        obj->SetName(reference->Name());
        obj->Rect().SetAnchoredPosition({0, 0});
        obj->SetParent(area, true);
        obj->SetActive(false);
        m_renderers.push_back(stamp);
    }
    m_curIdx = 0;
}

void PtdCanvas::Draw(Platform::Vec2 pos, Platform::Color color) {
    if (m_renderers.empty()) return;
    // The same spot is never stamped twice: a brush held still uses no stamps.
    for (const Platform::Image* stamp : m_renderers) {
        Platform::Vec2 at = stamp->Rect().WorldPosition();
        if (MathExtensions::Approximately(at.x, pos.x) && MathExtensions::Approximately(at.y, pos.y)) return;
    }
    const int count = static_cast<int>(m_renderers.size());
    // m_curIdx is one past the end once the last stamp is used. With 3 stamps, the fourth draw
    // finds 3 and takes index 0 when recycling, otherwise index 2; the increment then brings it
    // back to 3, so each further draw moves that last stamp again.
    if (m_curIdx >= count) m_curIdx = m_isRecycleable ? 0 : count - 1;
    Platform::Image* stamp = m_renderers[static_cast<size_t>(m_curIdx)];
    Platform::UiRect& rt = stamp->Rect();
    rt.SetWorldPosition(pos);
    UiRectExtensions::SetSize(rt, m_size);
    stamp->SetColor(color);
    stamp->Owner()->SetActive(true);
    ++m_curIdx;
}

} // namespace Talvero
