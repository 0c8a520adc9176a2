/*
 * Keeps a running count that events change, and compares it with an optional maximum after each
 * change. Delta receivers are searched before maximum receivers and the first match ends the
 * handling, so an event that matches both kinds only changes the count.
 */
#include "pretend/components/PtdCounter.h"

#include <string>

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdCounter);

void PtdCounter::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_deltaEvs", m_deltaEvs);
    v.Field("m_maxEvs", m_maxEvs);
    v.Field("m_hasMaxEv", m_hasMaxEv);
    v.Field("m_maxCounter", m_maxCounter);
    v.Field("m_onExceedMaxEv", m_onExceedMaxEv);
}

void PtdCounter::WarnIfNegative(int max) const {
    // Still used as it is: every count reaches it, so the exceed event fires on every delta.
    if (max < 0)
        Platform::Log::Warning("ptd counter on " + Name() + " has a maximum below 0 (" + std::to_string(max) +
                               ")");
}

void PtdCounter::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_cur = 0;
    if (m_hasMaxEv) WarnIfNegative(m_maxCounter);
}

bool PtdCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CounterDeltaEv& receiver : m_deltaEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // Resetting first turns the delta into an absolute value: a count of 5 with a delta of 2
        // becomes 2 instead of 7.
        if (receiver.m_resetFirst) m_cur = 0;
        m_cur += receiver.m_delta;
        // Reaching the maximum is enough, and the event repeats. With a maximum of 3 and deltas of
        // 1, it is raised on the third delta and again on the fourth.
        if (m_hasMaxEv && m_cur >= m_maxCounter) BroadcastEvent(m_onExceedMaxEv);
        return true;
    }
    for (const CounterMaxEv& receiver : m_maxEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // Replaces the configured maximum. The present count is not compared with it here; that
        // waits for the next delta.
        m_maxCounter = receiver.m_max;
        WarnIfNegative(m_maxCounter);
        return true;
    }
    return false;
}

} // namespace Talvero
