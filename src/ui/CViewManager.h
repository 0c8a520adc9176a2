#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tween/CTweenChainer.h"
#include "ui/IViewManager.h"

namespace Talvero {

// Shows and hides named views by playing their show and hide tweens on one chainer, keeps the
// stack of showing views and tells listeners as views appear and disappear. Without stacking,
// showing a view first hides the top one, and no switch starts while a transition plays.
class CViewManager : public IViewManager {
  public:
    CViewManager(TweenerType transitionType, bool isStackable, std::string showTweenId,
                 std::string hideTweenId);

    bool IsTransitioning() const override { return m_tweener.IsPlaying(); }
    // Sets up the view's tweens; a repeated id is logged and the view left out.
    void AddView(IView& view, bool isDefault) override;
    void AddViewListener(IViewListener& listener) override;
    bool SwitchView(std::string_view viewId, bool flag) override;
    void OnSwitchedView(std::string_view viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }

    // Shows the default views and hides the others, in the order they were added.
    void StartViews();

    IView* FindView(std::string_view viewId) const;
    // Bottom first.
    const std::vector<IView*>& Showings() const { return m_showings; }

  private:
    void ShowOrHide(IView& view, bool flag);

    std::vector<std::pair<std::string, IView*>> m_views;
    std::vector<IView*> m_showings;
    std::vector<IViewListener*> m_viewListeners;
    CTweenChainer m_tweener;
    bool m_isStackable;
    std::string m_showTweenId;
    std::string m_hideTweenId;
    std::vector<ITween*> m_collected;
};

} // namespace Talvero
