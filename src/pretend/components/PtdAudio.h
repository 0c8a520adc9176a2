#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

class SfxManager;

// The sound manager of the running engine's audio system, or null when there is none (a scene
// run without the engine); looked up once by the components that play sounds.
SfxManager* FindSoundManager(ISceneStarter& sceneStarter);

// Plays the sounds of the first matching receiver.
class PtdAudio : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<AudioEv> m_audioEvs;

  private:
    SfxManager* m_sfxManager = nullptr;
};

} // namespace Talvero
