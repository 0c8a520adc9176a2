#pragma once
#include <vector>

#include "pretend/IComponentController.h"

namespace Talvero {

class IGameController;
class IGravityable;
class IGroundable;

// Lets dropped objects fall until they touch a ground, bounce when they land hard, and pushes
// objects that ended partly off screen back in. Falling objects are in action; once they settle
// the other controllers are told they were processed.
class PtdGroundController : public IComponentController {
  public:
    explicit PtdGroundController(IGameController& controller) : m_controller(&controller) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject& obj) override;
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<IGroundable*>& Groundables() const { return m_groundables; }
    // Every gravityable dropped so far and not taken over by another controller.
    const std::vector<IGravityable*>& Gravityables() const { return m_gravityables; }

  private:
    std::vector<IGroundable*> m_groundables;
    std::vector<IGravityable*> m_gravityables;
    IGameController* m_controller;
};

} // namespace Talvero
