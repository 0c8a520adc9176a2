#pragma once
#include <string>

#include "platform/FieldVisitor.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"
#include "util/CIdKeys.h"
#include "util/ComparisonType.h"
#include "util/StringExt.h"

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

    // With ignoreScope only the event id is compared. Match and NotEqual use the framework
    // equality, decided by the ids' numbers; the other comparisons look at the characters.
    bool Matches(const BaseSenderEv& sender, EventScope scope, bool ignoreScope = false) const {
        // The event id first: most receivers a broadcast is offered to wait for another event.
        if (m_compareEvType == ComparisonType::Match) {
            if (sender.EventKey() != m_eventKey.Get(m_eventId)) return false;
        } else if (m_compareEvType == ComparisonType::NotEqual) {
            if (sender.EventKey() == m_eventKey.Get(m_eventId)) return false;
        } else if (!CharsMatch(sender.m_eventId, m_eventId, m_compareEvType)) {
            return false;
        }
        if (ignoreScope) return true;
        if (scope != m_type) return false;
        if (scope == EventScope::Internal) return true;
        if (IsKeyComparison(m_compareSenderType))
            return (sender.SenderKey() == m_senderKey.Get(m_senderId)) ==
                   (m_compareSenderType == ComparisonType::Match);
        return CharsMatch(sender.m_senderId, m_senderId, m_compareSenderType);
    }

    virtual void Fields(Platform::FieldVisitor& v) {
        v.Field("m_type", m_type);
        v.Field("m_eventId", m_eventId);
        v.Field("m_compareEvType", m_compareEvType);
        v.Field("m_senderId", m_senderId);
        v.Field("m_compareSenderType", m_compareSenderType);
    }

  private:
    static bool IsKeyComparison(ComparisonType type) {
        return type == ComparisonType::Match || type == ComparisonType::NotEqual;
    }
    // Contain, StartsWith and EndsWith; unknown comparison values never match.
    static bool CharsMatch(const std::string& value, const std::string& pattern, ComparisonType type) {
        if (pattern.empty())
            return type == ComparisonType::Contain || type == ComparisonType::StartsWith ||
                   type == ComparisonType::EndsWith;
        return StringExt::Matches(value, pattern, type);
    }

    IdKeyCache m_eventKey;
    IdKeyCache m_senderKey;
};

} // namespace Talvero
