/*
 * Answers each inspection event with a random verdict, rotten or not. OnReceiveEvent combines the
 * draw with the previous verdict kept in m_isRotten, broadcasts the outcome and stores it for the
 * next good. InitComponent clears that memory, so the first good can be either.
 */
#include "game/stations/RottenController.h"

#include "platform/ScriptRegistry.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(RottenController);

void RottenController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_randomRottenEvs", m_randomRottenEvs);
}

void RottenController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                     Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_random = Talvero::MathExtensions::GetRandom();
    m_isRotten = false;
}

bool RottenController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const Talvero::BaseReceiverEv& receiver : m_randomRottenEvs) {
        // The first receiver that matches ends the search, so one event gives one verdict even if
        // several receivers fit it.
        if (!receiver.Matches(ev, scope)) continue;
        // Half of the goods after a fresh one are rotten.
        const bool rotten = !m_isRotten && m_random.Next(1, 3) == 2;
        // A fresh good is followed by a rotten one half the time and a rotten one by a fresh one,
        // so in the long run about a third are rotten.
        BroadcastEvent(Talvero::BaseSenderEv("rottencontroller", rotten ? "ev_rotten" : "ev_not_rotten"));
        m_isRotten = rotten;
        return true;
    }
    return false;
}

} // namespace Larkmoor
