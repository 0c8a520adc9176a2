/*
 * Attaches callbacks to an event trigger; the click variant finds or adds the trigger on the
 * object, wraps the plain action and passes it to the general method.
 */
#include "util/UiEventTriggerExt.h"

#include "platform/SceneObject.h"

namespace Talvero {

void UiEventTriggerExt::AddEventTriggerListener(Platform::EventTrigger& trigger,
                                                Platform::EventTriggerType eventType,
                                                const Platform::PointerEventCallback& callback) {
    for (auto& entry : trigger.Triggers()) {
        if (entry.eventID != eventType) continue;
        // Taking the callback out first keeps a repeated registration from being held twice.
        entry.callback.Remove(callback);
        entry.callback.Add(callback);
        // The first entry of a type takes the callback; later entries of the same type stay as
        // they are.
        return;
    }
    Platform::EventTrigger::Entry entry;
    entry.eventID = eventType;
    entry.callback.Add(callback);
    trigger.Triggers().push_back(std::move(entry));
}

void UiEventTriggerExt::AddClickListener(Platform::SceneObject& object, const void* target, int method,
                                         std::function<void()> onClick) {
    auto* trigger = object.GetComponent<Platform::EventTrigger>();
    if (!trigger) trigger = &object.AddComponent<Platform::EventTrigger>();
    AddEventTriggerListener(*trigger, Platform::EventTriggerType::PointerClick,
                            Platform::PointerEventCallback(
                                target, method, [onClick = std::move(onClick)](const Platform::PointerEventData&) {
                                    // The event data is dropped. An empty onClick would throw
                                    // std::bad_function_call here, at the click, not on
                                    // registration.
                                    onClick();
                                }));
}

} // namespace Talvero
