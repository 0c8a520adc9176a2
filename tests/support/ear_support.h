#pragma once
// Listening scripts for scene fixtures and the names of the event scopes. Ear puts every event
// offered to its object into one journal the test reads; EventJournal keeps its own. A test
// program registers them for its scene files with `using TestSupport::Ear;
// PLATFORM_REGISTER_SCRIPT(Ear);` (or an alias of its own name) in its own namespace.
#include <string>
#include <string_view>
#include <vector>

#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"
#include "pretend/PtdComponentActive.h"

namespace TestSupport {

// The ids of the events heard so far, oldest first; clear it when a run starts.
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

inline int HeardCount(std::string_view eventId) {
    int n = 0;
    for (const std::string& h : Heard())
        if (h == eventId) ++n;
    return n;
}

// Journals the id of every event offered to its object; reacts to none.
class Ear : public Talvero::PtdComponentActive {
  public:
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope) override {
        Heard().push_back(ev.m_eventId);
        return false;
    }
    bool HearsEveryEvent() const override { return true; }
};

inline const char* ScopeName(Talvero::EventScope scope) {
    switch (scope) {
    case Talvero::EventScope::Internal:
        return "Internal";
    case Talvero::EventScope::Global:
        return "Global";
    case Talvero::EventScope::Sibling:
        return "Sibling";
    }
    return "?";
}

// Journals every event offered to its object as "<sender>/<event>", after the usual activator
// handling, and reacts to none; Send() broadcasts from its object.
class EventJournal : public Talvero::PtdComponentActive {
  public:
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        m_heard.push_back(ev.m_senderId + "/" + ev.m_eventId);
        return false;
    }
    bool HearsEveryEvent() const override { return true; }
    void Send(const Talvero::BaseSenderEv& ev) { BroadcastEvent(ev); }
    void Send(const std::string& senderId, const std::string& eventId) {
        BroadcastEvent(Talvero::BaseSenderEv(senderId, eventId));
    }
    std::vector<std::string> m_heard;
};

} // namespace TestSupport
