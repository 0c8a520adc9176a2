#include "pretend/components/MovableUnit.h"

#include "platform/UiRect.h"

namespace Talvero {

MovableUnit::MovableUnit(Platform::UiRect& child, const std::vector<Platform::Vec2>& points, float speed,
                         bool shouldLoop)
    : m_child(&child), m_pathway(points, speed), m_speed(speed), m_shouldLoop(shouldLoop) {
    m_pathway.SetProgress(child.AnchoredPosition());
}

void MovableUnit::Move(float dt) {
    // A step of nothing would read as the start of a segment being passed backwards and skip
    // the child from segment to segment.
    if (!(m_speed * dt > 0)) return;
    if (m_pathway.Moving(dt, false)) {
        m_child->SetAnchoredPosition(m_pathway.Cur);
        return;
    }
    if (m_shouldLoop) m_pathway.Reset();
}

} // namespace Talvero
