#include "game/NewgameCheck.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(NewgameCheck);

void NewgameCheck::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                 Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Talvero::TalEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<Talvero::GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<LarkmoorPersister>() : nullptr;
    if (!m_persister) Platform::Log::Error("newgame check: no game persister");
}

void NewgameCheck::OnStartGame() {
    PtdComponentActive::OnStartGame();
    if (m_persister && m_persister->GetNewGame()) {
        BroadcastEvent(Talvero::BaseSenderEv(kSenderId, kNewGameEv));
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
