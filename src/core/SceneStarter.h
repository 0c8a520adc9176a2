#pragma once
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Script.h"

namespace Talvero {

// One per scene: at the scene's first frame it collects the controllers of the listed objects,
// initialises all of them, then starts all of them; afterwards it updates them every frame.
class SceneStarter : public Platform::Script, public ISceneStarter {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Start() override;
    void Update(float dt) override;

    TalEngine* Engine() const override { return m_engine; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }

    std::vector<Platform::SceneObject*> m_sceneControllerObjs;

  private:
    std::vector<ISceneController*> m_controllers;
    TalEngine* m_engine = nullptr;
};

} // namespace Talvero
