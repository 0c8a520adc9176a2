#pragma once
#include <vector>

#include "pretend/IComponentController.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

class ILayerable;

// Keeps the drawing order of free objects (those without a pretend parent) so that objects lower
// on the screen are drawn in front of those higher up: once at game start, then whenever an
// object that another controller processed has come to rest.
class PtdLayerController : public IComponentController {
  public:
    explicit PtdLayerController(Platform::UiRect* layerGroup) : m_layerGroup(layerGroup) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override { m_processedComponent = &comp; }
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override {}

    // Sorts the layerables by pivot and puts the free ones in descending order as the last
    // children of their parents, so the lowest is drawn last.
    void SortExisting();

    const std::vector<ILayerable*>& Layerables() const { return m_layerables; }
    IComponent* ProcessedComponent() const { return m_processedComponent; }

  private:
    // Moves a free object under the layer group, keeping its local placement.
    void MoveToLayerGroup(ILayerable& layerable);

    Platform::UiRect* m_layerGroup;
    std::vector<ILayerable*> m_layerables;
    IComponent* m_processedComponent = nullptr;
};

} // namespace Talvero
