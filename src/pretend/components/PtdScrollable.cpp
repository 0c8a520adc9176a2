/*
 * Turns drags on a strip, or on the pretend objects below it, into movement of one scroller. Init
 * hooks this component up as the listener for the strip and builds a cell for each object below
 * it. The scroll methods hand each drag to the scroller, and the frame update refreshes the cells
 * before it advances the scroller.
 */
#include "pretend/components/PtdScrollable.h"

#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdScrollable);

PtdScrollable::PtdScrollable() = default;

PtdScrollable::~PtdScrollable() = default;

void PtdScrollable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_axis", m_axis);
    v.Field("m_limit", m_limit);
}

void PtdScrollable::InitComponent(ISceneStarter&, IGameController&) {
    Platform::SceneObject* self = SceneObj();
    // Without a scene object m_scrollable stays empty, which is why the scroll methods and the
    // update test it first.
    if (!self) return;
    m_gestureHandler = std::make_unique<CGestureHandler>(*self);
    m_gestureHandler->SetDraggable();
    ScrollableCell::AddListeners(*m_gestureHandler, *this);

    // The strip's own object is served by the handler above; a cell for it would scroll twice.
    for (PtdObject* obj : self->GetComponentsInChildren<PtdObject>(true))
        if (obj != Owner()) m_cells.push_back(std::make_unique<ScrollableCell>(*this, *obj));

    m_scrollable.emplace(&Rect(), m_axis, m_limit);
}

void PtdScrollable::OnBeginScroll(const SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void PtdScrollable::OnScroll(const SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void PtdScrollable::OnEndScroll(const SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

void PtdScrollable::UpdateComponent(float dt) {
    for (auto& cell : m_cells)
        cell->UpdateCell();
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

} // namespace Talvero
