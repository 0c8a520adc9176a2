/*
 * Passes matching pretend events on to the rate-game manager: the shared base finds the manager at
 * init and scans the receivers its subclass supplies, and the subclass's OnMatch then either
 * counts the moment or asks for the prompt.
 */
#include "pretend/components/PtdRateGameCounter.h"

#include "core/ISceneStarter.h"
#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "rating/RateGameManager.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRateGameCounter);
PLATFORM_REGISTER_SCRIPT(PtdShowRateGame);

void PtdRateGameReceiver::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rateGame = sceneStarter.FindSystem<RateGameManager>();
}

bool PtdRateGameReceiver::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : Receivers()) {
        // The first match ends the scan, so one event counts once even when several receivers in
        // the list match it.
        if (!receiver.Matches(ev, scope)) continue;
        if (m_rateGame) OnMatch(*m_rateGame);
        return true;
    }
    return false;
}

void PtdRateGameCounter::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onAddCount", m_onAddCount);
    v.Field("m_onExceedMaxEv", m_onExceedMaxEv);
}

void PtdRateGameCounter::OnMatch(RateGameManager& rateGame) {
    rateGame.AddCount();
    // Tested after the add, so the very match that makes the prompt due already raises the event.
    if (rateGame.IsExceedCounter() && m_onExceedMaxEv.IsSendable()) BroadcastEvent(m_onExceedMaxEv);
}

void PtdShowRateGame::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_shouldShowRateGame", m_shouldShowRateGame);
    v.Field("m_isCheckCounter", m_isCheckCounter);
}

void PtdShowRateGame::OnMatch(RateGameManager& rateGame) {
    rateGame.Show(m_isCheckCounter);
}

} // namespace Talvero
