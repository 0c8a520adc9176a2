#include "tween/TweenLerper.h"

#include <algorithm>

namespace Talvero {

TweenLerper::TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, LoopData loopData)
    : m_target(&target), m_nodes(std::move(nodes)), m_loopData(loopData) {
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    m_target->CurIdx = 0;
    for (TweenLerpData& n : m_nodes)
        n.Replay();
}

void TweenLerper::SetDone() {
    if (m_nodes.empty()) return;
    TweenLerpData& s = m_nodes[static_cast<std::size_t>(m_target->CurIdx)];
    s.Done();
    m_target->TargetData = s.Values();
}

bool TweenLerper::ShouldLoop() {
    const int count = static_cast<int>(m_nodes.size());
    int next = m_target->CurIdx + m_delta;
    m_target->CurIdx = next;
    // The next segment starts on the next update, with its delay first.
    if (next >= 0 && next < count) return true;
    if (m_curLoop == 0) {
        m_target->CurIdx = std::clamp(next, 0, std::max(count - 1, 0));
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        // Back over the segment just finished, every segment from its end to its start.
        m_delta = -m_delta;
        m_target->CurIdx = next + m_delta;
        for (TweenLerpData& n : m_nodes)
            n.Swap();
    } else {
        m_target->CurIdx = 0;
    }
    // A negative count never runs down.
    if (m_curLoop > 0) --m_curLoop;
    for (TweenLerpData& n : m_nodes)
        n.Replay();
    return true;
}

void TweenLerper::FastForward() {
    if (m_nodes.empty()) return;
    m_target->CurIdx = static_cast<int>(m_nodes.size()) - 1;
    SetDone();
}

} // namespace Talvero
