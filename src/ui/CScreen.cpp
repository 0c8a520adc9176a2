/*
 * Backs a view with its scene object: Setup gathers the tweens and registers the view, and
 * visibility is then read from and written to the object's active flag.
 */
#include "ui/CScreen.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "tween/ITween.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CScreen);

void CScreen::Fields(Platform::FieldVisitor& v) {
    v.Field("m_data", m_data);
}

void CScreen::Setup(ISceneStarter&, IViewManager& viewManager) {
    m_viewManager = &viewManager;
    m_tweens.clear();
    Owner()->GetComponentsInChildren(m_tweens, true);
    if (m_tweens.empty())
        Platform::Log::Warning("screen " + Describe() + ": no tweens, it switches without a transition");
    // Comes last because CViewManager::AddView sets up whatever Tweens() returns at that moment.
    viewManager.AddView(*this, m_data.m_isDefault);
}

bool CScreen::Visible() const {
    return Owner()->ActiveSelf();
}

void CScreen::SetVisible(bool visible) {
    Owner()->SetActive(visible);
}

std::string CScreen::Describe() const {
    return Owner()->Path();
}

} // namespace Talvero
