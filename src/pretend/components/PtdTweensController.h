#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/IComponent.h"
#include "pretend/PtdComponentActive.h"
#include "tween/CTweenChainer.h"

namespace Talvero {

class SfxManager;

// Raised when a reset of the tween controller has finished.
class OnStoppedSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
};

class TweensStopEvent : public BaseReceiverEv {
  public:
    OnStoppedSenderEv m_onStoppedEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_onStoppedEv", m_onStoppedEv);
    }
};

// Resets its object's animations on a stop receiver: stops every tween of the object, plays the
// reset tween and, when that is done, raises the receiver's stopped event. While a priority
// tween plays, stop events are ignored; a stop during a running reset only replaces the event
// raised at its end.
class PtdTweensController : public PtdComponentActive, public IUpdateableComponent {
  public:
    PtdTweensController();
    ~PtdTweensController() override;

    void Fields(Platform::FieldVisitor& v) override;
    // Plays the reset tween once on its own chainer of its scene object and children.
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    bool IsResetting() const { return m_isResetting; }

    std::vector<TweensStopEvent> m_tweensStopEvs;
    std::string m_tweenReset;
    bool m_StopSounds = false;
    std::vector<std::string> m_soundsToStop;
    std::vector<std::string> m_tweensPriority;

  private:
    void OnResetDone();

    SfxManager* m_sfxManager = nullptr;
    std::unique_ptr<CTweenChainer> m_tweener;
    bool m_isResetting = false;
    // Of the latest stop receiver; editor data, so it outlives the reset.
    const OnStoppedSenderEv* m_onStoppedEv = nullptr;
};

} // namespace Talvero
