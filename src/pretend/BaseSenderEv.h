#pragma once
#include <string>

#include "platform/FieldVisitor.h"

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

    virtual void Fields(Platform::FieldVisitor& v) {
        v.Field("m_senderId", m_senderId);
        v.Field("m_eventId", m_eventId);
    }
};

} // namespace Talvero
