#pragma once
#include <functional>

#include "platform/EventTrigger.h"

namespace Talvero {

struct UiEventTriggerExt {
    // Registers callback for eventType once: an existing entry of that type has the callback
    // taken out and added again; otherwise a new entry holding it is appended.
    static void AddEventTriggerListener(Platform::EventTrigger& trigger, Platform::EventTriggerType eventType,
                                        const Platform::PointerEventCallback& callback);
    // Registers onClick for clicks on the object, adding it an event trigger when it has none.
    // target and method tell this listener apart from others (see PointerEventCallback).
    static void AddClickListener(Platform::SceneObject& object, const void* target, int method,
                                 std::function<void()> onClick);
};

} // namespace Talvero
