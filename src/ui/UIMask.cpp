/*
 * Makes sure at startup that its object has a mask, keeping an existing one.
 */
#include "ui/UIMask.h"

#include "platform/Graphics.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UIMask);

void UIMask::Start() {
    if (!GetComponent<Platform::Mask>()) Owner()->AddComponent<Platform::Mask>();
}

} // namespace Talvero
