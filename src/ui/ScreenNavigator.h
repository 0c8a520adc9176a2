#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "ui/ViewComponent.h"

namespace Talvero {

class CGestureHandler;
class SfxManager;

// A button that switches a view when tapped (or, with a hold time, when held down that long) and
// switches its listener objects on while that view appears and off while it disappears.
class ScreenNavigator : public ViewComponent, public IViewListener {
  public:
    ScreenNavigator();
    ~ScreenNavigator() override;

    void Fields(Platform::FieldVisitor& v) override;
    void Setup(ISceneStarter& sceneStarter, IViewManager& viewManager) override;
    void Update(float dt) override;
    void OnChangeVisibility(std::string_view viewId, ViewState state) override;

    // Switches the view; the sound plays only when the switch happens.
    bool Navigate();
    // Fraction of the hold time the current press has lasted (0 without a hold time).
    float HoldProgress() const;

    ViewNavigatorData m_data;
    std::vector<Platform::SceneObject*> m_listeners;
    // Seconds the button must be held to switch; 0 switches on a tap. Keeps a child's taps away
    // from grown-up screens.
    float m_holdSeconds = 0;
    // Scale the button swells to while it is held, so a press is seen to do something.
    float m_holdScale = 1;

  private:
    void OnTap();
    void OnPressing();

    IViewManager* m_viewManager = nullptr;
    std::unique_ptr<CGestureHandler> m_tapHandler;
    SfxManager* m_sfxManager = nullptr;
    // The current press has switched already.
    bool m_holdDone = false;
};

} // namespace Talvero
