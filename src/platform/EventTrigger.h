#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/Script.h"

namespace Platform {

using EventTriggerType = PointerEventKind;

// A callback that can be taken out again by an equal one: equal means the same target and the
// same method id, whatever the function. Give callbacks that are not tied to an object a target
// of their own (or a distinct method id) so that they stay apart.
struct PointerEventCallback {
    const void* target = nullptr;
    int method = 0;
    std::function<void(const PointerEventData&)> fn;

    PointerEventCallback() = default;
    PointerEventCallback(const void* target_, int method_, std::function<void(const PointerEventData&)> fn_)
        : target(target_), method(method_), fn(std::move(fn_)) {}
    bool operator==(const PointerEventCallback& o) const { return target == o.target && method == o.method; }
};

// Callbacks in the order they were added. Callbacks may add or remove callbacks (of this list
// or any other) while it runs: removed ones are not called any more, added ones wait for the
// next run.
class PointerEventCallbackList {
  public:
    PointerEventCallbackList();
    PointerEventCallbackList(const PointerEventCallbackList& other);
    PointerEventCallbackList& operator=(const PointerEventCallbackList& other);
    PointerEventCallbackList(PointerEventCallbackList&&) noexcept = default;
    PointerEventCallbackList& operator=(PointerEventCallbackList&&) noexcept = default;

    void Add(PointerEventCallback callback);
    // Takes out the first callback equal to this one; false when there is none.
    bool Remove(const PointerEventCallback& callback);
    bool Contains(const PointerEventCallback& callback) const;
    size_t Count() const;
    void Clear();
    void Invoke(const PointerEventData& data) const;

  private:
    struct Slot {
        PointerEventCallback callback;
        bool removed = false;
    };
    struct State {
        std::vector<Slot> slots;
        int running = 0;
    };
    static void Compact(State& s);
    std::shared_ptr<State> m_state;
};

// Handles every kind of pointer event on its object and runs the callbacks of every entry of
// that kind. Anyone may read and change the list of entries.
class EventTrigger : public Script,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        PointerEventCallbackList callback;
    };

    std::vector<Entry>& Triggers() { return m_triggers; }
    const std::vector<Entry>& Triggers() const { return m_triggers; }

    void OnPointerDown(const PointerEventData& data) override {
        Execute(EventTriggerType::PointerDown, data);
    }
    void OnPointerUp(const PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) override {
        Execute(EventTriggerType::PointerClick, data);
    }
    void OnBeginDrag(const PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
    void OnDrag(const PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }

  private:
    void Execute(EventTriggerType type, const PointerEventData& data);
    std::vector<Entry> m_triggers;
};

} // namespace Platform
