/*
 * Passes matching events on to the interstitial manager as one added interval each. The manager is
 * looked up once in InitComponent and kept as a plain pointer, so events that arrive before that
 * call count nothing.
 */
#include "pretend/components/PtdAdCounter.h"

#include "ads/AdInterstitialManager.h"
#include "ads/AdSystem.h"
#include "core/ISceneStarter.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAdCounter);

void PtdAdCounter::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_incrementEvs", m_incrementEvs);
}

void PtdAdCounter::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    AdSystem* ads = sceneStarter.FindSystem<AdSystem>();
    // Stays null in a scene without an ad system; matching events are then still reported as
    // handled.
    m_interstitialManager = ads ? ads->GetManager<AdInterstitialManager>() : nullptr;
}

bool PtdAdCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_incrementEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (m_interstitialManager) m_interstitialManager->AddInterval();
        // Returning at the first match keeps one event from adding two intervals when several
        // receivers match it.
        return true;
    }
    return false;
}

} // namespace Talvero
