/*
 * Swaps the shown text when an event matches. The receivers are tried in order and the first match
 * ends the search, so their order decides when several fit.
 */
#include "pretend/components/PtdTextable.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdTextable);

void PtdTextable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_textEvs", m_textEvs);
    v.Field("m_text", m_text);
    v.Field("m_hasShowEv", m_hasShowEv);
    v.Field("m_onShowEv", m_onShowEv);
}

bool PtdTextable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const TextEv& receiver : m_textEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        if (m_text)
            m_text->SetText(receiver.m_text);
        else
            Platform::Log::Warning("PtdTextable on " +
                                   (SceneObj() ? SceneObj()->ToString() : std::string("?")) +
                                   " has no text element");
        // Raised after the text is set, so listeners find the new one in place. It goes out, and
        // the event counts as handled, even without a text element.
        if (m_hasShowEv) BroadcastEvent(m_onShowEv);
        return true;
    }
    return false;
}

} // namespace Talvero
