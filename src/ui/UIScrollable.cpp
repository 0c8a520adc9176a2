/*
 * Moves its rect sideways with a swipe, between bounds derived from the widths of the reference
 * and the root. Start hooks up the gesture, Update refreshes the bounds, and OnSwiping clamps
 * against the last ones stored.
 */
#include "ui/UIScrollable.h"

#include <cmath>

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "ui/CGestureHandler.h"
#include "util/MathExtensions.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UIScrollable);

UIScrollable::UIScrollable() = default;
UIScrollable::~UIScrollable() = default;

void UIScrollable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_reference", m_reference);
}

void UIScrollable::Start() {
    if (!m_reference) {
        Platform::Log::Error("ui scrollable " + Owner()->Path() + ": no reference set; the strip stays put");
        // Update would otherwise read m_root, which is still null here.
        SetEnabled(false);
        return;
    }
    m_rect = &Rect();
    m_root = &Owner()->Root()->Rect();
    m_swipeHandler = std::make_unique<CGestureHandler>(*Owner());
    m_swipeHandler->SetDraggable();
    m_swipeHandler->OnStartSwipeListeners() += {this, 1, [](SwipeEventData) {}};
    m_swipeHandler->OnSwipingListeners() += {this, 2, [this](SwipeEventData ev) { OnSwiping(ev); }};
    m_swipeHandler->OnEndSwipeListeners() += {this, 3, [](SwipeEventData) {}};
}

void UIScrollable::Update(float) {
    UpdateBounds();
}

void UIScrollable::UpdateBounds() {
    float width = m_root->Width();
    // Without this return the strip would jump back to m_left on each update and undo the swipe.
    if (MathExtensions::Approximately(width, m_rootWidth)) return;
    m_rootWidth = width;
    float h = std::fabs(m_reference->Width() - width) / 2;
    float x = m_reference->AnchoredPosition().x;
    // For a reference 3000 wide at x 100 and a root 1000 wide, h is 1000, m_left 900 and m_right
    // 1100, so the strip's x stays within -1100 to 900.
    m_left = h - x;
    m_right = h + x;
    UiRectExtensions::SetX(*m_rect, m_left);
}

void UIScrollable::OnSwiping(const SwipeEventData& ev) {
    m_delta = UiRectExtensions::GetScaledPos(*m_rect, ev.Delta);
    UiRectExtensions::SetX(*m_rect,
                           MathExtensions::Clamp(m_rect->AnchoredPosition().x + m_delta.x, -m_right, m_left));
}

} // namespace Talvero
