#include "util/UiEventTriggerExt.h"

namespace Talvero {

void UiEventTriggerExt::AddEventTriggerListener(Platform::EventTrigger& trigger,
                                                Platform::EventTriggerType eventType,
                                                const Platform::PointerEventCallback& callback) {
    for (auto& entry : trigger.Triggers()) {
        if (entry.eventID != eventType) continue;
        entry.callback.Remove(callback);
        entry.callback.Add(callback);
        return;
    }
    Platform::EventTrigger::Entry entry;
    entry.eventID = eventType;
    entry.callback.Add(callback);
    trigger.Triggers().push_back(std::move(entry));
}

} // namespace Talvero
