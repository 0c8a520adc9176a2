/*
 * Connects one object's swipe gestures to the scroll handlers of its container. The constructor
 * prepares the gesture handler and attaches three listeners; UpdateCell later compares the
 * object's parent with the remembered one and detaches or attaches them. The container and the
 * object are held by plain pointers, so both must outlive the cell's use.
 */
#include "pretend/components/ScrollableCell.h"

#include "pretend/PtdObject.h"
#include "pretend/components/PtdScrollable.h"

namespace Talvero {

namespace {

// Equal listeners (same container, same method) are how a cell finds its own again.
OnStartSwipe::Listener BeginListener(PtdScrollable* c) {
    return {c, ScrollableCell::kBeginScroll, [c](SwipeEventData ev) { c->OnBeginScroll(ev); }};
}
OnSwiping::Listener ScrollListener(PtdScrollable* c) {
    return {c, ScrollableCell::kScroll, [c](SwipeEventData ev) { c->OnScroll(ev); }};
}
OnEndSwipe::Listener EndListener(PtdScrollable* c) {
    return {c, ScrollableCell::kEndScroll, [c](SwipeEventData ev) { c->OnEndScroll(ev); }};
}

// Identity only, for taking a listener out: no function to build.
template <class L> L Key(PtdScrollable* c, int method) {
    return L(c, method, {});
}

} // namespace

ScrollableCell::ScrollableCell(PtdScrollable& container, PtdObject& object)
    : m_container(&container), m_object(&object), m_parent(object.Parent()) {
    // Comes first, because the lines below and AddListeners use the handler that Gestures()
    // returns.
    object.InitGestureHandler();
    object.Gestures()->SetDraggable();
    AddListeners();
}

void ScrollableCell::UpdateCell() {
    // m_parent is never updated, so moving to another parent detaches the cell until the object
    // returns to the first one.
    if (m_object->Parent() != m_parent)
        RemoveListeners();
    else
        AddListeners();
}

void ScrollableCell::AddListeners() {
    // UpdateCell may be called repeatedly without a change of parent; this check keeps a swipe
    // from reaching the container twice.
    if (m_isListenerAdded) return;
    CGestureHandler& g = *m_object->Gestures();
    g.OnStartSwipeListeners() += BeginListener(m_container);
    g.OnSwipingListeners() += ScrollListener(m_container);
    g.OnEndSwipeListeners() += EndListener(m_container);
    m_isListenerAdded = true;
}

void ScrollableCell::RemoveListeners() {
    if (!m_isListenerAdded) return;
    CGestureHandler& g = *m_object->Gestures();
    g.OnStartSwipeListeners() -= Key<OnStartSwipe::Listener>(m_container, kBeginScroll);
    g.OnSwipingListeners() -= Key<OnSwiping::Listener>(m_container, kScroll);
    g.OnEndSwipeListeners() -= Key<OnEndSwipe::Listener>(m_container, kEndScroll);
    m_isListenerAdded = false;
}

} // namespace Talvero
