/*
 * Sizes a touch target after a reference picture, with a lower limit.
 */
#include "pretend/components/ResizeableImage.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/UiRect.h"
#include "pretend/Constants.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

void ResizeableImage::Resize() const {
    if (!m_reference || !m_target) return;
    const Platform::Vec2 size = m_reference->Rect().Size();
    const Platform::Vec2 min = Constants::TapAreaThreshold;
    // Each axis is limited by itself: with a minimum of 80 by 80, 50 by 200 becomes 80 by 200.
    UiRectExtensions::SetSize(m_target->Rect(), {std::max(size.x, min.x), std::max(size.y, min.y)});
}

} // namespace Talvero
