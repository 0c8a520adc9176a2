/*
 * Connects scene events to the scene's RateGameManager: one component adds to its count, the other
 * asks it to show. Each looks the manager up in InitComponent and keeps a pointer that may stay
 * null. A matching event is reported as handled whether or not there is a manager to act on it.
 */
#include "pretend/components/PtdRateGameCounter.h"

#include "core/ISceneStarter.h"
#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "rating/RateGameManager.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRateGameCounter);
PLATFORM_REGISTER_SCRIPT(PtdShowRateGame);

namespace {
// An empty list matches nothing, so a component without receivers reacts to no event.
bool AnyMatches(const std::vector<BaseReceiverEv>& receivers, const BaseSenderEv& ev, EventScope scope) {
    for (const BaseReceiverEv& receiver : receivers)
        if (receiver.Matches(ev, scope)) return true;
    return false;
}
} // namespace

void PtdRateGameCounter::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onAddCount", m_onAddCount);
    v.Field("m_onExceedMaxEv", m_onExceedMaxEv);
}

void PtdRateGameCounter::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rateGame = sceneStarter.FindSystem<RateGameManager>();
}

bool PtdRateGameCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base class gets the event before IsActive is read, so a change of the active state made
    // there already counts for this same event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !AnyMatches(m_onAddCount, ev, scope)) return false;
    if (!m_rateGame) return true;
    m_rateGame->AddCount();
    // Tested after AddCount, so the count just added is included. While IsExceedCounter stays
    // true, each further match broadcasts again.
    if (m_rateGame->IsExceedCounter() && m_onExceedMaxEv.IsSendable()) BroadcastEvent(m_onExceedMaxEv);
    return true;
}

void PtdShowRateGame::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_shouldShowRateGame", m_shouldShowRateGame);
    v.Field("m_isCheckCounter", m_isCheckCounter);
}

void PtdShowRateGame::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rateGame = sceneStarter.FindSystem<RateGameManager>();
}

bool PtdShowRateGame::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !AnyMatches(m_shouldShowRateGame, ev, scope)) return false;
    if (m_rateGame) m_rateGame->Show(m_isCheckCounter);
    return true;
}

} // namespace Talvero
