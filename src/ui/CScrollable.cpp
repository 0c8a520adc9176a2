/*
 * Moves a rectangle along one axis, by drag deltas while scrolling and by leftover velocity
 * afterwards. OnScroll applies each delta at once; UpdateScroll, called once per frame, measures
 * speed from the position change while a drag lasts and spends that speed once it ends. Both clamp
 * to the limits when they write a position.
 */
#include "ui/CScrollable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/UiRect.h"
#include "util/MathExtensions.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

CScrollable::CScrollable(Platform::UiRect* target, SwipeAxis axis, Platform::Vec2 limit)
    : m_target(target), m_axisInt(static_cast<int>(axis)), m_limit(limit) {
    if (!HasValidAxis())
        Platform::Log::Error("scrollable axis " + std::to_string(m_axisInt) +
                             " is neither horizontal (0) nor vertical (1), it does not scroll");
    // Starting from the real position keeps the first measured speed from including a jump from
    // the origin.
    if (m_target) m_prevPos = m_target->AnchoredPosition();
}

float CScrollable::Clamped(float a) const {
    return MathExtensions::Clamp(a, m_limit.x, m_limit.y);
}

void CScrollable::OnScroll(Platform::Vec2 delta) {
    if (!m_target || !HasValidAxis()) return;
    Platform::Vec2 scaled = UiRectExtensions::GetScaledPos(*m_target, delta);
    Platform::Vec2 pos = m_target->AnchoredPosition();
    float& a = Along(pos, m_axisInt);
    a = Clamped(a + Along(scaled, m_axisInt));
    m_target->SetAnchoredPosition(pos);
}

void CScrollable::UpdateScroll(float dt) {
    if (!m_target || !HasValidAxis()) return;
    Platform::Vec2 pos = m_target->AnchoredPosition();
    // A frame without time tells nothing about speed.
    if (dt > 0) {
        if (m_scrolling) {
            // Blends in part of the new speed, so one jerky frame does not set the glide: a 0.02 s
            // frame moves the velocity 4% of the way. The cap stops frames longer than half a
            // second from overshooting.
            const float t = std::clamp(2 * dt, 0.0f, 1.0f);
            m_velocity += ((pos - m_prevPos) / dt - m_velocity) * t;
        } else {
            float& v = Along(m_velocity, m_axisInt);
            // The power makes the decay independent of frame rate: after half a second 1000 units
            // per second has become 10, in however many frames.
            v *= std::pow(m_decelerationRate, dt);
            // The decay alone would never reach zero, so crawling below one unit per second is cut
            // off.
            if (std::fabs(v) < 1) v = 0;
            float& a = Along(pos, m_axisInt);
            a = Clamped(a + v * dt);
            m_target->SetAnchoredPosition(pos);
        }
    } else if (!m_scrolling) {
        float& a = Along(pos, m_axisInt);
        a = Clamped(a);
        m_target->SetAnchoredPosition(pos);
    }
    m_prevPos = pos;
}

} // namespace Talvero
