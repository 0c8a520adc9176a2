#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

class SfxManager;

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
