#pragma once
#include <cstdint>
#include <string>

#include "platform/FieldVisitor.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"
#include "pretend/ReceiverCollector.h"
#include "util/CIdKeys.h"
#include "util/ComparisonType.h"
#include "util/StringExt.h"

namespace Talvero {

// What a component listens for: a scope and patterns for the sender's ids.
//
// The scene's listener index (PtdEventListeners) finds the receivers of a component through its
// fields and is rebuilt whenever a receiver is made, copied or destroyed. Like the cached id
// numbers, ids are editor data: they are not changed once events have been dispatched.
class BaseReceiverEv {
  public:
    // The fields a match reads come first, so a receiver that waits for another event costs one
    // cache line.
    EventScope m_type = EventScope::Internal;
    ComparisonType m_compareEvType = ComparisonType::Match;
    // Not consulted for Internal: within one object only event ids count.
    ComparisonType m_compareSenderType = ComparisonType::Match;

  private:
    IdKeyCache m_eventKey;
    IdKeyCache m_senderKey;
    [[no_unique_address]] ReceiverGeneration::Tick m_tick;

  public:
    // The sender's pattern before the event's: a sender compared by its characters (most often
    // with an empty pattern, any sender) is decided on the receiver's first cache line too.
    std::string m_eventId;
    std::string m_senderId;

    BaseReceiverEv() = default;
    BaseReceiverEv(const BaseReceiverEv&) = default;
    BaseReceiverEv& operator=(const BaseReceiverEv&) = default;
    virtual ~BaseReceiverEv() = default;

    // The event id's number, by which Match receivers are indexed.
    uint32_t EventKey() const { return m_eventKey.Get(m_eventId); }
    // The sender id's number, for Match and NotEqual sender comparisons.
    uint32_t SenderKey() const { return m_senderKey.Get(m_senderId); }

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
            return (sender.SenderKey() == SenderKey()) ==
                   (m_compareSenderType == ComparisonType::Match);
        return CharsMatch(sender.m_senderId, m_senderId, m_compareSenderType);
    }

    virtual void Fields(Platform::FieldVisitor& v) {
        ReceiverCollector::Offer(v, *this);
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
};

} // namespace Talvero
