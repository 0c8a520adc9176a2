/*
 * Drives a view manager from a scene's life cycle. Initialisation builds the manager from the
 * serialized fields, lets each component set itself up on it, checks the navigators' targets and
 * then starts the views. Later calls are forwarded to the manager, which exists only after
 * InitSceneController has run.
 */
#include "ui/CScreenManager.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "ui/CViewManager.h"
#include "ui/ScreenNavigator.h"
#include "ui/ViewComponent.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CScreenManager);

CScreenManager::CScreenManager() = default;
CScreenManager::~CScreenManager() = default;

void CScreenManager::Fields(Platform::FieldVisitor& v) {
    v.Field("m_transitionType", m_transitionType);
    v.Field("m_viewComponents", m_viewComponents);
    v.Field("m_isStackable", m_isStackable);
    v.Field("m_onShowTweenId", m_onShowTweenId);
    v.Field("m_onHideTweenId", m_onHideTweenId);
}

void CScreenManager::InitSceneController(ISceneStarter& sceneStarter) {
    m_viewManager =
        std::make_unique<CViewManager>(m_transitionType, m_isStackable, m_onShowTweenId, m_onHideTweenId);
    for (size_t i = 0; i < m_viewComponents.size(); ++i) {
        if (!m_viewComponents[i]) {
            Platform::Log::Error("screen manager " + Owner()->Path() + ": view component " +
                                 std::to_string(i) + " is not set");
            // An unset entry is logged and skipped, so the remaining components still work.
            continue;
        }
        m_viewComponents[i]->Setup(sceneStarter, *m_viewManager);
    }
    // A second pass, because a navigator may stand in the list before the screen it names. The
    // cast gives null for unset entries and for other component types.
    for (ViewComponent* c : m_viewComponents) {
        auto* nav = dynamic_cast<ScreenNavigator*>(c);
        if (nav && !m_viewManager->FindView(nav->m_data.m_viewId))
            Platform::Log::Error("screen navigator " + nav->Owner()->Path() + ": no view named \"" +
                                 nav->m_data.m_viewId + "\"");
    }
    m_viewManager->StartViews();
}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

bool CScreenManager::ShowScreen(std::string_view screenId, bool flag) {
    // Also false before initialisation, when there is no manager to ask.
    return m_viewManager && m_viewManager->SwitchView(screenId, flag);
}

void CScreenManager::AddScreenListener(IViewListener& listener) {
    if (m_viewManager) m_viewManager->AddViewListener(listener);
}

} // namespace Talvero
