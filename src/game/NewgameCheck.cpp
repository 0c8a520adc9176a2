/*
 * Broadcasts one of two events when the game starts, chosen by the persister's new-game flag;
 * without a persister the visit counts as a continued game.
 */
#include "game/NewgameCheck.h"

#include "core/ISceneStarter.h"
#include "game/LarkmoorPersister.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(NewgameCheck);

void NewgameCheck::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                 Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    if (!m_persister) Platform::Log::Error("no game persister");
}

void NewgameCheck::OnStartGame() {
    PtdComponentActive::OnStartGame();
    if (m_persister && m_persister->GetNewGame()) {
        BroadcastEvent(Talvero::BaseSenderEv(kSenderId, kNewGameEv));
        // Cleared after the broadcast, so receivers that run during it still find the flag set.
        // The next start then takes the continue path.
        m_persister->SetNewGame(false);
        return;
    }
    BroadcastEvent(Talvero::BaseSenderEv(kSenderId, kContinueGameEv));
}

bool NewgameCheck::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    return false;
}

} // namespace Larkmoor
