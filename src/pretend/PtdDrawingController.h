#pragma once
#include <vector>

#include "pretend/IComponentController.h"

namespace Talvero {

class PtdCanvas;
class PtdDrawer;

// While an object with a drawer is dragged, its tip leaves stamps on every canvas it is over.
class PtdDrawingController : public IComponentController {
  public:
    void BeginInteraction(PtdObject& obj) override;
    void ProcessInteraction(PtdObject&) override { m_drawer = nullptr; }
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<PtdCanvas*>& Canvases() const { return m_canvases; }
    PtdDrawer* Drawer() const { return m_drawer; }

  private:
    std::vector<PtdCanvas*> m_canvases;
    PtdDrawer* m_drawer = nullptr;
};

} // namespace Talvero
