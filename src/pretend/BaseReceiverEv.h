#pragma once
#include <string>

#include "platform/FieldVisitor.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"
#include "util/ComparisonType.h"

namespace Talvero {

// What a component listens for: a scope and patterns for the sender's ids.
class BaseReceiverEv {
  public:
    EventScope m_type = EventScope::Internal;
    std::string m_eventId;
    ComparisonType m_compareEvType = ComparisonType::Match;
    // Not consulted for Internal: within one object only event ids count.
    std::string m_senderId;
    ComparisonType m_compareSenderType = ComparisonType::Match;

    BaseReceiverEv() = default;
    BaseReceiverEv(const BaseReceiverEv&) = default;
    BaseReceiverEv& operator=(const BaseReceiverEv&) = default;
    virtual ~BaseReceiverEv() = default;

    // With ignoreScope only the event id is compared.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope = false) const;

    virtual void Fields(Platform::FieldVisitor& v) {
        v.Field("m_type", m_type);
        v.Field("m_eventId", m_eventId);
        v.Field("m_compareEvType", m_compareEvType);
        v.Field("m_senderId", m_senderId);
        v.Field("m_compareSenderType", m_compareSenderType);
    }
};

} // namespace Talvero
