#pragma once
#include "platform/Math.h"
#include "pretend/PtdComponentActive.h"
#include "ui/SwipeEventData.h"

namespace Talvero {

// The stick of a virtual joystick: reports, while a swipe on its object lasts, how many screen
// pixels the finger is away from where the swipe was recognised. The number is appended to the
// configured event id of each direction ("ev_left" + "-35").
class PtdSlideMover : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    BaseSenderEv m_onSlideStartEv;
    BaseSenderEv m_onSlideRightEv;
    BaseSenderEv m_onSlideLeftEv;
    BaseSenderEv m_onSlideUpEv;
    BaseSenderEv m_onSlideDownEv;
    BaseSenderEv m_onSlideEndEv;

    Platform::Vec2 BeginPos() const { return m_beginPos; }

  private:
    enum Method { kStart = 1, kSwiping, kEnd };

    void OnStartSwipe(SwipeEventData ev);
    void OnSwiping(SwipeEventData ev);
    void OnEndSwipe(SwipeEventData ev);
    void SendOffset(const BaseSenderEv& configured, int offset, BaseSenderEv& scratch);

    Platform::Vec2 m_beginPos;
    // Reused for the events with a number, so a held slide does not allocate every frame.
    BaseSenderEv m_horizontalEv;
    BaseSenderEv m_verticalEv;
};

} // namespace Talvero
