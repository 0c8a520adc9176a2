#pragma once
#include <vector>

#include "pretend/IComponentController.h"

namespace Talvero {

class IGameController;
class IRespawnable;

// Brings objects that a destroyer removed from play back through their respawnable component:
// once the object is out of action its components are re-initialised, the respawn runs, and the
// object is reported processed when it is back.
class PtdDestructionController : public IComponentController {
  public:
    explicit PtdDestructionController(IGameController& gameController) : m_gameController(&gameController) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<IRespawnable*>& Destroyables() const { return m_destroyables; }

  private:
    std::vector<IRespawnable*> m_destroyables;
    IGameController* m_gameController;
};

} // namespace Talvero
