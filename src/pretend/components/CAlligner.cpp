/*
 * Works out a slot for each rect of a list, in a centred row or a stack, and glides the rects
 * there. The constructors fix all slots at once and give each rect a unit that takes its position
 * at that moment as the start; the update calls then only advance the units. Rects are held by
 * pointer, so they must outlive the layout.
 */
#include "pretend/components/CAlligner.h"

#include <algorithm>

#include "platform/UiRect.h"

namespace Talvero {

CAllignable::CAllignable(Platform::UiRect& rect, Platform::Vec2 end, float duration)
    : m_rect(&rect), m_start(rect.AnchoredPosition()), m_end(end), m_timer(duration) {}

void CAllignable::UpdateUnit(float dt) {
    m_timer.UpdateTimer(dt);
    // Without the clamp, a percentage above 1 would carry the rect past m_end.
    const float p = Platform::Clamp01(m_timer.GetPercentage());
    m_rect->SetAnchoredPosition(m_start + (m_end - m_start) * p);
}

CAlligner::CAlligner(std::vector<Platform::UiRect*> rects, float duration, float spacing) {
    std::stable_sort(rects.begin(), rects.end(), [](const Platform::UiRect* a, const Platform::UiRect* b) {
        return a->AnchoredPosition().x < b->AnchoredPosition().x;
    });
    // Must come before the total: size() - 1 on an empty list wraps round to a huge unsigned
    // number.
    if (rects.empty()) return;
    float total = spacing * static_cast<float>(rects.size() - 1);
    for (const Platform::UiRect* r : rects)
        total += r->Width();
    // Widths 100 and 60 with spacing 10 total 170, so x starts at -85 and the centres land at -35
    // and 55.
    float x = -total / 2;
    m_units.reserve(rects.size());
    for (Platform::UiRect* r : rects) {
        const Platform::Vec2 size = r->Size();
        m_units.emplace_back(*r, Platform::Vec2(x + size.x / 2, size.y / 2), duration);
        x += size.x + spacing;
    }
}

void CAlligner::UpdateAlligner(float dt) {
    for (CAllignable& unit : m_units)
        unit.UpdateUnit(dt);
}

CStacker::CStacker(const std::vector<Platform::UiRect*>& rects, SwipeAxis axis, int direction, float spacing,
                   Platform::Vec2 start, float duration) {
    const bool horizontal = axis == SwipeAxis::Horizontal;
    Platform::Vec2 pos = start;
    m_units.reserve(rects.size());
    for (Platform::UiRect* r : rects) {
        m_units.emplace_back(*r, pos, duration);
        // This rect's size sets the slot of the next one: a first width of 100 with direction 1,
        // spacing 10 and start 0 puts the second at 110.
        const float step = (horizontal ? r->Width() : r->Height()) * static_cast<float>(direction) + spacing;
        (horizontal ? pos.x : pos.y) += step;
    }
}

void CStacker::UpdateStacker(float dt) {
    for (CAllignable& unit : m_units)
        unit.UpdateUnit(dt);
}

} // namespace Talvero
