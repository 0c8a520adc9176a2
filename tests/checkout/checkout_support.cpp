/*
 * Registers the scripts that the checkout scenes create by name.
 */
#include "checkout_support.h"

#include "platform/ScriptRegistry.h"

namespace CheckoutTest {

PLATFORM_REGISTER_SCRIPT(EndlessTween);
PLATFORM_REGISTER_SCRIPT(Ear);

} // namespace CheckoutTest
