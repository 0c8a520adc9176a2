#pragma once
#include "pretend/ILayerable.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Takes part in depth sorting by the bottom edge of its layer area.
class PtdLayerable : public PtdComponentBase, public ILayerable {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    Platform::UiRect* LayerArea() const override { return m_layerArea; }
    // The owner's y less half the layer area's height.
    float Pivot() const override;
    // Makes the owner the last child of its parent.
    void SortLayer() override;

    Platform::UiRect* m_layerableArea = nullptr;

  private:
    Platform::UiRect* m_layerArea = nullptr;
};

} // namespace Talvero
