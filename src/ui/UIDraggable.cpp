/*
 * Turns the swipes on the owner object into moves of its rectangle. Awake builds the gesture
 * handler, and its start, move and end listeners all pass their event to one shared drag state,
 * which must be grabbed before it can follow.
 */
#include "ui/UIDraggable.h"

#include "platform/ScriptRegistry.h"
#include "ui/CGestureHandler.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UIDraggable);

// Defined here, where CGestureHandler is a complete type, because the unique_ptr member cannot
// delete a forward-declared class.
UIDraggable::UIDraggable() = default;
UIDraggable::~UIDraggable() = default;

void UIDraggable::Awake() {
    m_gestureHandler = std::make_unique<CGestureHandler>(*Owner());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners() += {this, 1, [this](SwipeEventData ev) {
                                                      Owner()->SetAsLastSibling();
                                                      m_follow.Grab(Rect(), ev);
                                                      m_follow.Follow(Rect(), ev);
                                                  }};
    m_gestureHandler->OnSwipingListeners() +=
        {this, 2, [this](SwipeEventData ev) { m_follow.Follow(Rect(), ev); }};
    m_gestureHandler->OnEndSwipeListeners() +=
        {this, 3, [this](SwipeEventData ev) { m_follow.Follow(Rect(), ev); }};
}

} // namespace Talvero
