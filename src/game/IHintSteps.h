#pragma once
#include <string_view>

#include "game/LarkmoorHintHand.h"

namespace Larkmoor {

// A place where the good is not simply dragged to the shop's goal (a machine, a scale, a pond, a
// stack) tells the shop's hint hand what the child does next to get it: the control to use.
class IHintSteps {
  public:
    virtual ~IHintSteps() = default;
    // The next step towards `good`, the first one on the list still to find. `guess` is the shop's
    // own: a drag from the good to the shop's goal, a tap on the good, or none when the good is
    // not in the scene; it may be kept or replaced. None while there is nothing to show now (a
    // drop or a catch on its way).
    virtual HintStep NextHintStep(std::string_view good, const HintStep& guess) const = 0;
};

} // namespace Larkmoor
