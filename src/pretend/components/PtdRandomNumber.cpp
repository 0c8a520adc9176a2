/*
 * Draws a random whole number and broadcasts it inside an event id, either at game start or in
 * answer to a matching event. Both paths get their number from Draw and are skipped while the
 * component is inactive.
 */
#include "pretend/components/PtdRandomNumber.h"

#include <string>

#include "platform/ScriptRegistry.h"
#include "util/MathExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRandomNumber);

void PtdRandomNumber::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_randomNumberEvs", m_randomNumberEvs);
    v.Field("m_randomOnStart", m_randomOnStart);
    v.Field("m_minNumber", m_minNumber);
    v.Field("m_maxNumber", m_maxNumber);
}

// Next excludes its upper bound, hence the + 1: 1 to 6 calls Next(1, 7), and 4 to 4 calls Next(4,
// 5), which can only give 4.
int PtdRandomNumber::Draw(int min, int max) {
    // A reversed range gives its minimum, as an empty one does.
    return max < min ? min : MathExtensions::GetRandom().Next(min, max + 1);
}

void PtdRandomNumber::OnStartGame() {
    PtdComponentActive::OnStartGame();
    if (!m_randomOnStart || !IsActive()) return;
    const int n = Draw(m_minNumber, m_maxNumber);
    BroadcastEvent(BaseSenderEv(SceneObj() ? Name() : std::string(), StartEventId + std::to_string(n)));
}

bool PtdRandomNumber::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const RandomNumberEvent& receiver : m_randomNumberEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        const RandomNumberSenderEv& out = receiver.m_onRandomNumberEv;
        const int n = Draw(out.m_minNumber, out.m_maxNumber);
        // The first matching receiver answers alone, with its own range: an id of "dice_" and a
        // draw of 4 send "dice_4".
        BroadcastEvent(BaseSenderEv(out.m_senderId, out.m_eventId + std::to_string(n)));
        return true;
    }
    return false;
}

} // namespace Talvero
