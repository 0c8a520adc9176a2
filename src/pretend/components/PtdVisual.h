#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

// Plays or stops named tweens of its object on the first matching receiver.
class PtdVisual : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    // Stopped names raise the receiver's done event at once, one each; the names to play that
    // are not running already play together and raise it once when all are done.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<VisualEv> m_visualEvs;

  private:
    void Show(const VisualEv& receiver);
};

} // namespace Talvero
