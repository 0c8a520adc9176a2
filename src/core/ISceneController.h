#pragma once

namespace Talvero {

class ISceneStarter;

// A per-scene controller driven by the scene's SceneStarter: initialised and started at the
// scene's first frame, then updated every frame.
class ISceneController {
  public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void StartSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
};

} // namespace Talvero
