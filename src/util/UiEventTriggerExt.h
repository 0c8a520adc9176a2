#pragma once
#include "platform/EventTrigger.h"

namespace Talvero {

struct UiEventTriggerExt {
    // Registers callback for eventType once: an existing entry of that type has the callback
    // taken out and added again; otherwise a new entry holding it is appended.
    static void AddEventTriggerListener(Platform::EventTrigger& trigger, Platform::EventTriggerType eventType,
                                        const Platform::PointerEventCallback& callback);
};

} // namespace Talvero
