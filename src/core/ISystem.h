#pragma once

namespace Talvero {

class TalEngine;

// A global system owned by the engine: initialised right after it is created, started once all
// systems exist, updated every frame and told about every scene load.
class ISystem {
  public:
    virtual ~ISystem() = default;
    virtual void InitSystem() = 0;
    virtual void StartSystem(TalEngine& gameEngine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    virtual void OnChangeScene(int index) = 0;
};

} // namespace Talvero
