#pragma once
#include <string>

#include "platform/FieldVisitor.h"
#include "util/CIdKeys.h"

namespace Talvero {

// A named event a component sends: who sends and what happened. Both ids empty is how editor
// data says that no event is configured.
class BaseSenderEv {
  public:
    std::string m_senderId;
    std::string m_eventId;

    BaseSenderEv() = default;
    explicit BaseSenderEv(std::string eventId) : m_eventId(std::move(eventId)) {}
    BaseSenderEv(std::string senderId, std::string eventId)
        : m_senderId(std::move(senderId)), m_eventId(std::move(eventId)) {}
    BaseSenderEv(const BaseSenderEv&) = default;
    BaseSenderEv& operator=(const BaseSenderEv&) = default;
    virtual ~BaseSenderEv() = default;

    bool IsSendable() const { return !m_senderId.empty() || !m_eventId.empty(); }

    // The ids' numbers for exact matching, taken the first time a receiver asks.
    uint32_t SenderKey() const { return m_senderKey.Get(m_senderId); }
    uint32_t EventKey() const { return m_eventKey.Get(m_eventId); }

    virtual void Fields(Platform::FieldVisitor& v) {
        v.Field("m_senderId", m_senderId);
        v.Field("m_eventId", m_eventId);
    }

  private:
    IdKeyCache m_senderKey;
    IdKeyCache m_eventKey;
};

} // namespace Talvero
