#pragma once
#include <iosfwd>

#include "game/LarkmoorHintHand.h"
#include "support/app_support.h"
#include "support/ear_support.h"

namespace Larkmoor {
// Hint steps read in a failed expectation.
void PrintTo(const HintStep& step, std::ostream* out);
} // namespace Larkmoor

namespace StationsTest {

// Fixed frame time: the claw moves 12.5 units a frame up and down, 25 sideways.
inline constexpr float kDt = 1.0f / 16.0f;

using TestSupport::Heard;
using TestSupport::HeardCount;

// The app on the station fixtures: the boot scene starts the engine with the persisters, the
// sounds and the game system; a station scene is entered with Enter.
struct App : TestSupport::FixtureApp {
    App() : FixtureApp("stations", kDt) {}
};

} // namespace StationsTest
