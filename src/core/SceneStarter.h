#pragma once
#include <string_view>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Script.h"

namespace Talvero {

// One per scene: at the scene's first frame it collects the controllers of the listed objects,
// initialises all of them, then starts all of them; afterwards it updates them every frame.
class SceneStarter : public Platform::Script, public ISceneStarter {
  public:
    // Around the text form of a listed object that carries no scene controller.
    static constexpr std::string_view kNotAControllerHead = "scene controller objects ";
    static constexpr std::string_view kNotAControllerTail = " is not a scene controller";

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
