/*
 * Makes hint steps readable in failed expectations and registers the listening script for the
 * station scenes.
 */
#include "stations_support.h"

#include <ostream>

#include "platform/ScriptRegistry.h"

namespace Larkmoor {

void PrintTo(const HintStep& step, std::ostream* out) {
    // Indexed by the value of step.kind, so the order must follow that enum.
    static const char* const kinds[] = {"none", "drag", "tap", "hold then tap"};
    *out << kinds[static_cast<int>(step.kind)] << " at (" << step.at.x << ", " << step.at.y << ") to ("
         << step.to.x << ", " << step.to.y << ")";
}

} // namespace Larkmoor

namespace StationsTest {

using TestSupport::Ear;
PLATFORM_REGISTER_SCRIPT(Ear);

} // namespace StationsTest
