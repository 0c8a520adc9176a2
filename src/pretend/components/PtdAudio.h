#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

class SfxManager;

// Plays the sounds of the first matching receiver, and m_startSfxs when the scene's game starts
// (a spoken greeting, say).
class PtdAudio : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<AudioEv> m_audioEvs;
    std::vector<SfxData> m_startSfxs;

  private:
    SfxManager* m_sfxManager = nullptr;
};

} // namespace Talvero
