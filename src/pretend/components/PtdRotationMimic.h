#pragma once
#include "pretend/PtdComponentActive.h"

namespace Talvero {

// Keeps its own object turned like another one, on screen.
class PtdRotationMimic : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    Platform::SceneObject* m_mimicTarget = nullptr;

  private:
    void Mimic();
};

} // namespace Talvero
