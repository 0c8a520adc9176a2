/*
 * Keeps two process-wide hook lists, one for events and one for pointer deliveries, and calls
 * hooks in the order they were added. Both lists are function-local statics, built on first use.
 * Each list numbers its hooks separately, so an id is valid only for the Remove call of its own
 * list.
 */
#include "platform/Trace.h"

#include <vector>

namespace Platform {

namespace {
template <class F> struct HookList {
    struct Entry {
        int id;
        F fn;
    };
    std::vector<Entry> entries;
    // Ids start at 1 and are not reused, so removing 0 or a stale id does nothing.
    int nextId = 1;
    int Add(F fn) {
        int id = nextId++;
        entries.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->id == id) {
                entries.erase(it);
                return;
            }
    }
};

HookList<Trace::EventHook>& EventHooks() {
    static HookList<Trace::EventHook> hooks;
    return hooks;
}
HookList<Trace::PointerHook>& PointerHooks() {
    static HookList<Trace::PointerHook> hooks;
    return hooks;
}
} // namespace

void Trace::Event(std::string_view id) {
    auto& hooks = EventHooks().entries;
    // By index and by copy: a hook may add or remove hooks.
    for (size_t i = 0; i < hooks.size(); ++i) {
        auto fn = hooks[i].fn;
        fn(id);
    }
}

void Trace::PointerDelivered(std::string_view kind, const SceneObject& target) {
    auto& hooks = PointerHooks().entries;
    // The size is read again each round, so a hook added meanwhile also gets this delivery.
    for (size_t i = 0; i < hooks.size(); ++i) {
        auto fn = hooks[i].fn;
        fn(kind, target);
    }
}

bool Trace::HasPointerHooks() {
    return !PointerHooks().entries.empty();
}

int Trace::AddEventHook(EventHook hook) {
    return EventHooks().Add(std::move(hook));
}
void Trace::RemoveEventHook(int id) {
    EventHooks().Remove(id);
}
int Trace::AddPointerHook(PointerHook hook) {
    return PointerHooks().Add(std::move(hook));
}
void Trace::RemovePointerHook(int id) {
    PointerHooks().Remove(id);
}

} // namespace Platform
