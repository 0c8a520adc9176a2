#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/ViewData.h"

namespace Talvero {

class ITween;
class ISceneStarter;

// A screen that a view manager shows and hides with its tweens.
class IView {
  public:
    virtual ~IView() = default;
    virtual const ViewData& GetViewData() const = 0;
    virtual const std::vector<ITween*>& Tweens() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Names the view in log lines.
    virtual std::string Describe() const = 0;
};

class IViewListener {
  public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(std::string_view viewId, ViewState state) = 0;
};

class IViewManager {
  public:
    virtual ~IViewManager() = default;
    // A show or hide is playing.
    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView& view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener& listener) = 0;
    // Shows (flag true) or hides the view; false, changing nothing, when refused.
    virtual bool SwitchView(std::string_view viewId, bool flag) = 0;
    // Tells every listener.
    virtual void OnSwitchedView(std::string_view viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
};

// A script that takes part in a screen manager's views (a screen, a navigator).
class IViewComponent {
  public:
    virtual ~IViewComponent() = default;
    virtual void Setup(ISceneStarter& sceneStarter, IViewManager& viewManager) = 0;
};

} // namespace Talvero
