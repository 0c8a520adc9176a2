#pragma once
#include <functional>
#include <string_view>

namespace Platform {

class SceneObject;

// Broadcast events of pretend play ("cart.item", "list.done", ...) and pointer deliveries, for
// scripted runs and the trace file. Raising an event with nobody listening costs nothing.
class Trace {
  public:
    using EventHook = std::function<void(std::string_view id)>;
    // kind is one of "pointer-down", "pointer-up", "click", "begin-drag", "drag", "end-drag".
    using PointerHook = std::function<void(std::string_view kind, const SceneObject& target)>;

    static void Event(std::string_view id);
    static void PointerDelivered(std::string_view kind, const SceneObject& target);
    static bool HasPointerHooks();

    // Hooks return an id for the matching Remove call.
    static int AddEventHook(EventHook hook);
    static void RemoveEventHook(int id);
    static int AddPointerHook(PointerHook hook);
    static void RemovePointerHook(int id);
};

} // namespace Platform
