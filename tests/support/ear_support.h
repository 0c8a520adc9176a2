#pragma once
// A listening script for scene fixtures: every event offered to its object goes into one journal
// the test reads. The test program registers it for its scene files with
// `using TestSupport::Ear; PLATFORM_REGISTER_SCRIPT(Ear);` in its own namespace.
#include <string>
#include <string_view>
#include <vector>

#include "pretend/BaseSenderEv.h"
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
};

} // namespace TestSupport
