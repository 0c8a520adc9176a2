#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

class SfxManager;

// Leaves the scene for another one on a matching receiver, after starting its sounds.
class PtdNavigatorScene : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<NavigatorSceneEv> m_navSceneEvs;

  private:
    SfxManager* m_sfxManager = nullptr;
};

} // namespace Talvero
