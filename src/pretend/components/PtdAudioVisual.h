#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

class SfxManager;

// A tween with sounds on the first matching receiver. The last tween it played is saved with its
// object, and on loading the object is shown in that tween's final state without the animation.
class PtdAudioVisual : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    // Plays the start tweens, when there are any.
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnLoaded() override;

    // The key of the saved last tween: "last_tween" followed by the component id.
    std::string LastTweenKey() const;

    std::vector<AudioVisualEv> m_audioVisualEvs;
    std::vector<std::string> m_onStartTweenIds;

  private:
    void Play(const AudioVisualEv& receiver);

    SfxManager* m_sfxManager = nullptr;
};

} // namespace Talvero
