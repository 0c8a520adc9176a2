#pragma once
#include "pretend/IGroundable.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// A ground: falling objects whose ground bound overlaps its area land on it.
class PtdGroundable : public PtdComponentBase, public IGroundable {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool IsGrounded(const IGravityable& gravityable) const override;

    Platform::UiRect* m_groundArea = nullptr;
};

} // namespace Talvero
