#include "stations_support.h"

#include "platform/ScriptRegistry.h"

namespace StationsTest {

using TestSupport::Ear;
PLATFORM_REGISTER_SCRIPT(Ear);

} // namespace StationsTest
