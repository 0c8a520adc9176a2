#pragma once
#include <vector>

#include "tween/TweenData.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenTargetData.h"

namespace Talvero {

// Plays segments in order into a value holder, looping by restart or yoyo; the current segment
// interpolates in a frame record its owner keeps.
class TweenLerper {
  public:
    TweenLerper(ITweenTargetData& target, TweenFrame& frame, std::vector<TweenLerpData> nodes,
                LoopData loopData);
    // It points into its own segment list.
    TweenLerper(const TweenLerper&) = delete;
    TweenLerper& operator=(const TweenLerper&) = delete;

    // True while something still runs (this segment, a next one, or another repetition).
    bool Lerping(float dt);
    // The current segment ends: the holder gets its end values.
    void SetDone();
    // Moves to the next segment or repetition; false when everything has been played.
    bool ShouldLoop();
    // Jumps to the end of the last segment.
    void FastForward();

    int CurrentLoop() const { return m_curLoop; }
    // The segment being played, null without segments.
    const TweenLerpData* Current() const { return m_current; }
    const std::vector<TweenLerpData>& Nodes() const { return m_nodes; }
    // The segments, moved out (the lerper is done with them).
    std::vector<TweenLerpData> TakeNodes() {
        m_current = nullptr;
        return std::move(m_nodes);
    }

  private:
    void Replay();
    // Goes to segment index, the holder's CurIdx; nothing interpolates until its delay ends.
    void SetIndex(int index);

    ITweenTargetData* m_target;
    TweenFrame* m_frame;
    std::vector<TweenLerpData> m_nodes;
    // The segment at the holder's CurIdx, null without segments: a frame reaches it in one step.
    TweenLerpData* m_current = nullptr;
    LoopData m_loopData;
    int m_curLoop = 0;
    // +1 playing forward, -1 playing backward in a yoyo.
    int m_delta = 1;
};

inline bool TweenLerper::Lerping(float dt) {
    TweenLerpData* s = m_current;
    if (!s) return false;
    if (s->Lerping(dt, m_target->TargetData, *m_frame)) return true;
    SetDone();
    return ShouldLoop();
}

} // namespace Talvero
