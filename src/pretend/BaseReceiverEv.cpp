/*
 * Decides whether an event fits a receiver: scope and sender pattern are checked first unless
 * ignoreScope skips both, while the event id must fit either way.
 */
#include "pretend/BaseReceiverEv.h"

#include "util/StringExt.h"

namespace Talvero {

bool BaseReceiverEv::Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope) const {
    if (!ignoreScope) {
        if (scope != m_type) return false;
        if (scope != EventScope::Internal &&
            !StringExt::Matches(sender.m_senderId, m_senderId, m_compareSenderType))
            return false;
    }
    return StringExt::Matches(sender.m_eventId, m_eventId, m_compareEvType);
}

} // namespace Talvero
