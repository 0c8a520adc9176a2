#pragma once
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ISwipeContainer.h"
#include "pretend/components/ScrollableCell.h"
#include "ui/SwipeEventData.h"

namespace Talvero {

// The stick of a virtual joystick: reports, while a swipe on its object lasts, how many screen
// pixels the finger is away from where the swipe was recognised. The number is appended to the
// configured event id of each direction ("ev_left" + "-35"). With m_includeInsideObjects a swipe
// that starts on a pretend object inside its object slides too (a street with its entrances), and
// that object takes no tap from it.
class PtdSlideMover : public PtdComponentActive, public IUpdateableComponent, public ISwipeContainer {
  public:
    PtdSlideMover();
    ~PtdSlideMover() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    // The swipe's start, its movements and its end, from the owner or an object inside.
    void OnBeginScroll(const SwipeEventData& ev) override;
    void OnScroll(const SwipeEventData& ev) override;
    void OnEndScroll(const SwipeEventData& ev) override;

    BaseSenderEv m_onSlideStartEv;
    BaseSenderEv m_onSlideRightEv;
    BaseSenderEv m_onSlideLeftEv;
    BaseSenderEv m_onSlideUpEv;
    BaseSenderEv m_onSlideDownEv;
    BaseSenderEv m_onSlideEndEv;
    bool m_includeInsideObjects = false;

    Platform::Vec2 BeginPos() const { return m_beginPos; }
    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }

  private:
    void SendOffset(const BaseSenderEv& configured, int offset, BaseSenderEv& scratch);

    Platform::Vec2 m_beginPos;
    // Reused for the events with a number, so a held slide does not allocate every frame.
    BaseSenderEv m_horizontalEv;
    BaseSenderEv m_verticalEv;
    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
};

} // namespace Talvero
