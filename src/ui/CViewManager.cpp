/*
 * Switches named views on and off, running their matching tweens through one tweener and reporting
 * each stage to listeners. SwitchView decides whether a request is allowed and ShowOrHide carries
 * it out, updating the stack at once while the final stage waits for the tweener's callback. Views
 * must be added before StartViews sets their first state. Views and listeners are held as plain
 * pointers, so they have to outlive their use here.
 */
#include "ui/CViewManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "tween/ITween.h"
#include "util/StringExt.h"

namespace Talvero {

const char* ViewStateName(ViewState state) {
    switch (state) {
    case ViewState::WillAppear:
        return "WillAppear";
    case ViewState::DidAppear:
        return "DidAppear";
    case ViewState::WillDisappear:
        return "WillDisappear";
    case ViewState::DidDisappear:
        return "DidDisappear";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

CViewManager::CViewManager(TweenerType transitionType, bool isStackable, std::string showTweenId,
                           std::string hideTweenId)
    : m_tweener(transitionType), m_isStackable(isStackable), m_showTweenId(std::move(showTweenId)),
      m_hideTweenId(std::move(hideTweenId)) {}

IView* CViewManager::FindView(std::string_view viewId) const {
    for (const auto& [id, view] : m_views)
        if (id == viewId) return view;
    return nullptr;
}

void CViewManager::AddView(IView& view, bool) {
    const std::string& id = view.GetViewData().m_viewId;
    if (FindView(id)) {
        Platform::Log::Error("view id \"" + id + "\" of " + view.Describe() +
                             " is taken by another view; left out");
        return;
    }
    m_views.emplace_back(id, &view);
    for (ITween* tween : view.Tweens())
        tween->Setup();
}

void CViewManager::AddViewListener(IViewListener& listener) {
    if (std::find(m_viewListeners.begin(), m_viewListeners.end(), &listener) == m_viewListeners.end())
        m_viewListeners.push_back(&listener);
}

void CViewManager::StartViews() {
    for (const auto& [id, view] : m_views) {
        // Goes straight to ShowOrHide, past the checks in SwitchView, so several default views all
        // show even without stacking.
        if (view->GetViewData().m_isDefault)
            ShowOrHide(*view, true);
        else
            view->SetVisible(false);
    }
}

bool CViewManager::SwitchView(std::string_view viewId, bool flag) {
    IView* view = FindView(viewId);
    if (!view) return false;
    // Visible() stays true until a hide has finished, so hiding a view again meanwhile passes this
    // test, and showing it is refused.
    if (view->Visible() == flag) return false;
    if (IsTransitioning() && !m_isStackable) return false;
    // The old top leaves before the new view is pushed; the other way round, back() would be the
    // view being shown.
    if (flag && !m_isStackable && !m_showings.empty()) ShowOrHide(*m_showings.back(), false);
    ShowOrHide(*view, flag);
    return true;
}

void CViewManager::OnSwitchedView(std::string_view viewId, ViewState state) {
    // Indexed, so a listener that adds another during the call does not upset the walk.
    for (size_t i = 0; i < m_viewListeners.size(); ++i)
        m_viewListeners[i]->OnChangeVisibility(viewId, state);
}

void CViewManager::ShowOrHide(IView& view, bool flag) {
    const std::string& tweenId = flag ? m_showTweenId : m_hideTweenId;
    m_collected.clear();
    for (ITween* tween : view.Tweens())
        if (StringExt::IsEqual(tween->TweenId(), tweenId)) m_collected.push_back(tween);

    if (flag) {
        m_showings.push_back(&view);
    } else {
        // The view leaves the stack wherever it stands; without stacking that is always the top.
        auto it = std::find(m_showings.rbegin(), m_showings.rend(), &view);
        // A reverse iterator's base() is one place further on, hence the step first: with A, B, C
        // on the stack and B to go, it.base() is C and next(it).base() is B.
        if (it != m_showings.rend()) m_showings.erase(std::next(it).base());
    }

    if (m_collected.empty()) {
        // With no tween of the wanted id there is nothing to wait for: the view switches at once
        // and no state is sent to listeners.
        view.SetVisible(flag);
        return;
    }
    // A shown view turns visible before its tweens play, so they can be seen; a hidden one stays
    // visible until the callback.
    if (flag) view.SetVisible(true);
    // A copy, so the callback has its own string to pass on when the tweens end.
    std::string id = view.GetViewData().m_viewId;
    OnSwitchedView(id, flag ? ViewState::WillAppear : ViewState::WillDisappear);
    IView* target = &view;
    m_tweener.PlayOnly(m_collected, [this, target, flag, id] {
        OnSwitchedView(id, flag ? ViewState::DidAppear : ViewState::DidDisappear);
        // Comes after the listeners are told, so they still find the view active at DidDisappear.
        if (!flag) target->SetVisible(false);
    });
}

} // namespace Talvero
