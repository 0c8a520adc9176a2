#pragma once

namespace Talvero {

class IComponent;
class PtdObject;

// A controller of the game controller that manages one kind of component across the scene
// (collision, ground, destruction, layers, drawing).
class IComponentController {
  public:
    virtual ~IComponentController() = default;
    // A drag of obj begins.
    virtual void BeginInteraction(PtdObject& obj) = 0;
    // obj was dropped: evaluate the interaction.
    virtual void ProcessInteraction(PtdObject& obj) = 0;
    // A component was initialised; keep it when it is of the managed kind.
    virtual void RetainComponent(IComponent& comp) = 0;
    // Another controller has just acted on comp.
    virtual void OnProcessedComponent(IComponent& comp) = 0;
    virtual void UpdateController(float dt) = 0;
    // Once, after every object started.
    virtual void OnStartGame() = 0;
    // Once, when the scene is being left.
    virtual void OnExitGame() = 0;
};

} // namespace Talvero
