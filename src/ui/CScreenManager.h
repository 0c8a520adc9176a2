#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ISceneController.h"
#include "platform/Script.h"
#include "tween/CTweenChainer.h"
#include "ui/ViewData.h"

namespace Talvero {

class CViewManager;
class IViewListener;
class ViewComponent;

// The scene controller of a menu-like scene: sets up its view components on one view manager,
// starts the views and advances their transitions every frame.
class CScreenManager : public Platform::Script, public ISceneController {
  public:
    CScreenManager();
    ~CScreenManager() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitSceneController(ISceneStarter& sceneStarter) override;
    void StartSceneController(ISceneStarter&) override {}
    void UpdateSceneController(float dt) override;

    bool ShowScreen(std::string_view screenId, bool flag);
    bool ShowScreen(const ViewNavigatorData& navData) { return ShowScreen(navData.m_viewId, navData.m_flag); }
    void AddScreenListener(IViewListener& listener);

    // Null before the scene's first frame.
    CViewManager* ViewManager() const { return m_viewManager.get(); }

    TweenerType m_transitionType = TweenerType::Simultaneous;
    std::vector<ViewComponent*> m_viewComponents;
    bool m_isStackable = false;
    std::string m_onShowTweenId = "onshowscreen";
    std::string m_onHideTweenId = "onhidescreen";

  private:
    std::unique_ptr<CViewManager> m_viewManager;
};

} // namespace Talvero
