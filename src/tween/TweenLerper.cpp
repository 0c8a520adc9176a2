#include "tween/TweenLerper.h"

#include <algorithm>

namespace Talvero {

TweenLerper::TweenLerper(ITweenTargetData& target, TweenFrame& frame, std::vector<TweenLerpData> nodes,
                         LoopData loopData)
    : m_target(&target), m_frame(&frame), m_nodes(std::move(nodes)), m_loopData(loopData) {
    Replay();
}

void TweenLerper::SetIndex(int index) {
    m_frame->End();
    m_target->CurIdx = index;
    std::size_t at = static_cast<std::size_t>(index);
    m_current = index >= 0 && at < m_nodes.size() ? &m_nodes[at] : nullptr;
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    SetIndex(0);
    for (TweenLerpData& n : m_nodes)
        n.Replay();
}

void TweenLerper::SetDone() {
    if (!m_current) return;
    m_current->Done();
    m_frame->End();
    m_target->TargetData = m_current->EndValues();
}

bool TweenLerper::ShouldLoop() {
    const int count = static_cast<int>(m_nodes.size());
    int next = m_target->CurIdx + m_delta;
    // The next segment starts on the next update, with its delay first.
    if (next >= 0 && next < count) {
        SetIndex(next);
        return true;
    }
    if (m_curLoop == 0) {
        SetIndex(std::clamp(next, 0, std::max(count - 1, 0)));
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        // Back over the segment just finished, every segment from its end to its start.
        m_delta = -m_delta;
        SetIndex(next + m_delta);
        for (TweenLerpData& n : m_nodes)
            n.Swap();
    } else {
        SetIndex(0);
    }
    // A negative count never runs down.
    if (m_curLoop > 0) --m_curLoop;
    for (TweenLerpData& n : m_nodes)
        n.Replay();
    return true;
}

void TweenLerper::FastForward() {
    if (m_nodes.empty()) return;
    SetIndex(static_cast<int>(m_nodes.size()) - 1);
    SetDone();
}

} // namespace Talvero
