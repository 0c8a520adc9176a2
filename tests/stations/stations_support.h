#pragma once
#include "support/app_support.h"
#include "support/ear_support.h"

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
