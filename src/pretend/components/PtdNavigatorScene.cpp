/*
 * Turns a matching event into a scene change through the game controller. The base class handles
 * the event first; if the component is active, its receivers are tried in list order and the first
 * match starts its sounds and asks for its scene. The result tells the caller whether a receiver
 * matched, not whether a scene change followed.
 */
#include "pretend/components/PtdNavigatorScene.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "pretend/IGameController.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdNavigatorScene);

void PtdNavigatorScene::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_navSceneEvs", m_navSceneEvs);
}

void PtdNavigatorScene::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
}

bool PtdNavigatorScene::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    // Tested after the base call, so a change of the active state made there already counts for
    // this event.
    if (!IsActive()) return false;
    for (const NavigatorSceneEv& receiver : m_navSceneEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (!receiver.m_sfxs.empty() && m_sfxManager) m_sfxManager->PlaySound(receiver.m_sfxs);
        if (receiver.m_sceneId.empty()) {
            // Leaving would save and end the scene's game without going anywhere.
            Platform::Log::Warning("scene navigator " + Name() + " has no scene to go to for " +
                                   ev.m_eventId);
            return true;
        }
        if (m_gameController) m_gameController->ToScene(receiver.m_sceneId);
        return true;
    }
    return false;
}

} // namespace Talvero
