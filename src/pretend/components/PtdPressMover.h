#pragma once
#include "pretend/PtdComponentActive.h"

namespace Talvero {

// Reports the finger going down on its object and coming up again.
class PtdPressMover : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    BaseSenderEv m_onPressBeginEv;
    BaseSenderEv m_onPressEndEv;

  private:
    enum Method { kBegin = 1, kEnd };
};

} // namespace Talvero
