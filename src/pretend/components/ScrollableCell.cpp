/*
 * Routes swipes on one object to its container through three listeners on the object's gesture
 * handler. The constructor records the object's parent and attaches them. Each later UpdateCell
 * compares the current parent with that record, then attaches or detaches.
 */
#include "pretend/components/ScrollableCell.h"

#include "pretend/PtdObject.h"
#include "pretend/components/ISwipeContainer.h"
#include "ui/CGestureHandler.h"

namespace Talvero {

namespace {

// Identity only, for taking a listener out: no function to build.
template <class L> L Key(ISwipeContainer* c, int method) {
    return L(c, method, {});
}

} // namespace

ScrollableCell::ScrollableCell(ISwipeContainer& container, PtdObject& object)
    : m_container(&container), m_object(&object), m_parent(object.Parent()) {
    // Must come first: the handler from Gestures() is dereferenced on the next line and in
    // AddListeners.
    object.InitGestureHandler();
    object.Gestures()->SetDraggable();
    AddListeners();
}

// Equal listeners (same container, same method) are how a cell finds its own again.
void ScrollableCell::AddListeners(CGestureHandler& g, ISwipeContainer& container) {
    // The lambdas hold this bare pointer, so the container must stay alive while the handler can
    // still call them.
    ISwipeContainer* c = &container;
    g.OnStartSwipeListeners() += {c, kBeginScroll, [c](SwipeEventData ev) { c->OnBeginScroll(ev); }};
    g.OnSwipingListeners() += {c, kScroll, [c](SwipeEventData ev) { c->OnScroll(ev); }};
    g.OnEndSwipeListeners() += {c, kEndScroll, [c](SwipeEventData ev) { c->OnEndScroll(ev); }};
}

void ScrollableCell::UpdateCell() {
    // Made under A: moving to B detaches, returning to A attaches again.
    if (m_object->Parent() != m_parent)
        RemoveListeners();
    else
        AddListeners();
}

void ScrollableCell::AddListeners() {
    // Lets UpdateCell run repeatedly without registering the listeners twice.
    if (m_isListenerAdded) return;
    AddListeners(*m_object->Gestures(), *m_container);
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
