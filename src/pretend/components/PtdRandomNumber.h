#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

// Draws whole numbers and sends them as the tail of an event id: at game start
// ("ev_startrandom" + number, from the object's name) and on each matching receiver (the
// receiver's own sender event with the number appended).
class PtdRandomNumber : public PtdComponentActive {
  public:
    static constexpr const char* StartEventId = "ev_startrandom";

    void Fields(Platform::FieldVisitor& v) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // A number in [min, max], both ends included, from a generator of its own.
    static int Draw(int min, int max);

    std::vector<RandomNumberEvent> m_randomNumberEvs;
    bool m_randomOnStart = false;
    int m_minNumber = 0;
    int m_maxNumber = 0;
};

} // namespace Talvero
