#pragma once
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "platform/Math.h"
#include "pretend/IPuzzleSolveCondition.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/SenderEvents.h"
#include "pretend/components/ResizeableImage.h"

namespace Talvero {

class SfxManager;

// Taps step its object through a cycle of states; each state is an event (with sounds) raised on
// reaching it. The state is kept in the owner's saved record.
class PtdTappable : public PtdComponentActive, public IUpdateableComponent, public IPuzzleSolveCondition {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnLoaded() override;
    void UpdateComponent(float dt) override;

    // Active and not blocked after the last tap.
    bool IsTappable() const;
    // Part of a puzzle and resting on the state that counts as solved.
    bool HasSolved() const override { return m_isPuzzleable && m_idx == m_puzzleableIdx; }
    int Index() const { return m_idx; }

    std::vector<TapSenderEv> m_tapData;
    // The resting state at start: the first tap raises the one after it.
    int m_startIdx = 0;
    bool m_isPuzzleable = false;
    int m_puzzleableIdx = 0;
    bool m_hasNextTapDelay = false;
    float m_delayTapTime = 0;
    ResizeableImage m_tapArea;

  private:
    void OnTap(Platform::Vec2 pos);
    // Beyond the cycle means its last state.
    int Bounded(int idx) const;

    int m_idx = 0;
    std::optional<Timer> m_tapDelayTimer;
    SfxManager* m_sfxManager = nullptr;
};

} // namespace Talvero
