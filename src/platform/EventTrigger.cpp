/*
 * Keeps lists of callbacks that may be changed while they run, and lets a script run them for each
 * kind of pointer event. A list's slots live in a shared state that a run holds on to, so the list
 * object itself may move or vanish meanwhile. Removal only marks a slot; marked slots are erased
 * once no run is using the state.
 */
#include "platform/EventTrigger.h"

#include <algorithm>

#include "platform/ScriptRegistry.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(EventTrigger);

PointerEventCallbackList::PointerEventCallbackList() : m_state(std::make_shared<State>()) {}

// A copy gets a state of its own, so later changes to one list do not reach the other. It starts
// with no run in progress, even when the source is being run.
PointerEventCallbackList::PointerEventCallbackList(const PointerEventCallbackList& other)
    : m_state(std::make_shared<State>()) {
    if (!other.m_state) return;
    for (const auto& s : other.m_state->slots)
        if (!s.removed) m_state->slots.push_back({s.callback, false});
}

PointerEventCallbackList& PointerEventCallbackList::operator=(const PointerEventCallbackList& other) {
    // Builds the copy first and then moves it in. A run in progress keeps the old state and
    // finishes on it.
    if (this != &other) *this = PointerEventCallbackList(other);
    return *this;
}

// Erasing shifts the later slots down, which would make a run in progress skip some, so it waits
// until the count of runs is 0.
void PointerEventCallbackList::Compact(State& s) {
    if (s.running == 0) std::erase_if(s.slots, [](const Slot& slot) { return slot.removed; });
}

void PointerEventCallbackList::Add(PointerEventCallback callback) {
    // A list that was moved from has no state; adding to it makes a new one.
    if (!m_state) m_state = std::make_shared<State>();
    m_state->slots.push_back({std::move(callback), false});
}

bool PointerEventCallbackList::Remove(const PointerEventCallback& callback) {
    if (!m_state) return false;
    for (auto& s : m_state->slots) {
        if (!s.removed && s.callback == callback) {
            // The mark takes effect at once, also for a run in progress that has not reached this
            // slot.
            s.removed = true;
            Compact(*m_state);
            return true;
        }
    }
    return false;
}

bool PointerEventCallbackList::Contains(const PointerEventCallback& callback) const {
    if (!m_state) return false;
    return std::any_of(m_state->slots.begin(), m_state->slots.end(),
                       [&](const Slot& s) { return !s.removed && s.callback == callback; });
}

size_t PointerEventCallbackList::Count() const {
    if (!m_state) return 0;
    return static_cast<size_t>(std::count_if(m_state->slots.begin(), m_state->slots.end(),
                                             [](const Slot& s) { return !s.removed; }));
}

void PointerEventCallbackList::Clear() {
    if (!m_state) return;
    for (auto& s : m_state->slots)
        s.removed = true;
    Compact(*m_state);
}

void PointerEventCallbackList::Invoke(const PointerEventData& data) const {
    if (!m_state) return;
    // Held here so that the callbacks survive this list being moved or dropped meanwhile.
    std::shared_ptr<State> state = m_state;
    // A count, not a flag: a callback may invoke the same list again, and only the end of the
    // outermost run may erase slots.
    ++state->running;
    // Fixes the end of this run. With three slots, if the first callback adds a fourth and removes
    // the third, only the second still runs; the fourth waits for the next run.
    size_t n = state->slots.size();
    for (size_t i = 0; i < n && i < state->slots.size(); ++i) {
        // Calling an empty std::function would throw, so a slot without a function is skipped.
        if (state->slots[i].removed || !state->slots[i].callback.fn) continue;
        // A copy: the slot may move when a callback adds another one.
        auto fn = state->slots[i].callback.fn;
        fn(data);
    }
    --state->running;
    Compact(*state);
}

// The size is read anew on each pass, so an entry appended by a callback still runs for this same
// event if its kind matches, unlike a callback added to a running list.
void EventTrigger::Execute(EventTriggerType type, const PointerEventData& data) {
    // By index: callbacks may append entries.
    for (size_t i = 0; i < m_triggers.size(); ++i) {
        if (m_triggers[i].eventID != type) continue;
        m_triggers[i].callback.Invoke(data);
    }
}

} // namespace Platform
