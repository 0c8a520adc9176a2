#pragma once
#include <string>
#include <vector>

#include "ui/ViewComponent.h"

namespace Talvero {

// A view: its scene object's active flag is its visibility, and every tween component on the
// object and below it (inactive ones too) is one of its tweens.
class CScreen : public ViewComponent, public IView {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Setup(ISceneStarter& sceneStarter, IViewManager& viewManager) override;

    const ViewData& GetViewData() const override { return m_data; }
    const std::vector<ITween*>& Tweens() const override { return m_tweens; }
    bool Visible() const override;
    void SetVisible(bool visible) override;
    std::string Describe() const override;

    ViewData m_data;

  private:
    IViewManager* m_viewManager = nullptr;
    std::vector<ITween*> m_tweens;
};

} // namespace Talvero
