/*
 * Hooks a gesture handler to its own object on Awake and passes each swipe movement to the
 * object's rect as a delta.
 */
#include "ui/UIDraggable.h"

#include "platform/ScriptRegistry.h"
#include "ui/CGestureHandler.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UIDraggable);

UIDraggable::UIDraggable() = default;
UIDraggable::~UIDraggable() = default;

void UIDraggable::Awake() {
    m_gestureHandler = std::make_unique<CGestureHandler>(*Owner());
    m_gestureHandler->SetDraggable();
    // Done once per swipe; only the order among siblings changes.
    m_gestureHandler->OnStartSwipeListeners() +=
        {this, 1, [this](SwipeEventData) { Owner()->SetAsLastSibling(); }};
    m_gestureHandler->OnSwipingListeners() +=
        {this, 2, [this](SwipeEventData ev) { UiRectExtensions::SetScaledPos(Rect(), ev.Delta); }};
    m_gestureHandler->OnEndSwipeListeners() += {this, 3, [](SwipeEventData) {}};
}

} // namespace Talvero
