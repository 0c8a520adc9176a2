#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class SceneObject;
class EventTrigger;
struct PointerEventData;
enum class PointerEventKind;
} // namespace Platform

namespace Talvero {

// A gesture listener: a function plus the identity it is taken out by. Two listeners are equal
// when they have the same target and the same method id, whatever their functions hold, so a
// consumer can detach with a freshly built listener of its own.
template <class... Args> struct GestureListener {
    const void* target = nullptr;
    int method = 0;
    std::function<void(Args...)> fn;

    GestureListener() = default;
    GestureListener(const void* target_, int method_, std::function<void(Args...)> fn_)
        : target(target_), method(method_), fn(std::move(fn_)) {}
    bool operator==(const GestureListener& o) const { return target == o.target && method == o.method; }
};

// A multicast list of listeners, called in the order they were added. A listener may add or
// remove listeners while the list runs: removed ones are not called any more, added ones wait for
// the next run. Running allocates nothing.
template <class... Args> class GestureListeners {
  public:
    using Listener = GestureListener<Args...>;

    GestureListeners() = default;
    GestureListeners(const GestureListeners& other) { CopyFrom(other); }
    GestureListeners& operator=(const GestureListeners& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }

    void Add(Listener listener) {
        m_slots.push_back(std::make_unique<Slot>(Slot{std::move(listener), false}));
    }
    // Takes out the most recently added equal listener; false when there is none.
    bool Remove(const Listener& listener) {
        for (size_t i = m_slots.size(); i-- > 0;) {
            if (!m_slots[i]->removed && m_slots[i]->listener == listener) {
                m_slots[i]->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    GestureListeners& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    GestureListeners& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    bool Contains(const Listener& listener) const {
        for (const auto& s : m_slots)
            if (!s->removed && s->listener == listener) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& s : m_slots)
            n += s->removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (auto& s : m_slots)
            s->removed = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++m_running;
        // Slots are separate allocations, so a listener that adds another does not move the one
        // being called.
        size_t n = m_slots.size();
        for (size_t i = 0; i < n && i < m_slots.size(); ++i) {
            Slot& s = *m_slots[i];
            if (!s.removed && s.listener.fn) s.listener.fn(args...);
        }
        --m_running;
        Compact();
    }

  private:
    struct Slot {
        Listener listener;
        bool removed = false;
    };
    void Compact() {
        if (m_running == 0) std::erase_if(m_slots, [](const std::unique_ptr<Slot>& s) { return s->removed; });
    }
    void CopyFrom(const GestureListeners& other) {
        for (const auto& s : other.m_slots)
            if (!s->removed) Add(s->listener);
    }

    std::vector<std::unique_ptr<Slot>> m_slots;
    int m_running = 0;
};

using OnTap = GestureListeners<Platform::Vec2>;
using OnStartSwipe = GestureListeners<SwipeEventData>;
using OnSwiping = GestureListeners<SwipeEventData>;
using OnEndSwipe = GestureListeners<SwipeEventData>;
using OnStartPress = GestureListeners<>;
// The frame's time in seconds.
using OnPressing = GestureListeners<float>;
// Seconds the pointer was down.
using OnEndPress = GestureListeners<float>;

// Turns the pointer events of one scene object into taps, swipes and presses. It listens on the
// object's event trigger (adding one when the object has none); consumers pick the families they
// need with the Set... calls and add their listeners to the lists. Press timing advances only when
// the owner calls UpdateHandler every frame.
class CGestureHandler {
  public:
    // A drag must get further than this from where it began to become a swipe.
    static constexpr float m_swipDistanceTreshold = 50.0f;

    explicit CGestureHandler(Platform::SceneObject& sceneObject);
    ~CGestureHandler();
    CGestureHandler(const CGestureHandler&) = delete;
    CGestureHandler& operator=(const CGestureHandler&) = delete;

    // Each registers its trigger callbacks once, however often it is called.
    void SetTappable();
    void SetDraggable();
    void SetPressable();

    void UpdateHandler(float dt);

    OnTap& OnTapListeners() { return m_onTap; }
    OnStartSwipe& OnStartSwipeListeners() { return m_onStartSwipe; }
    OnSwiping& OnSwipingListeners() { return m_onSwiping; }
    OnEndSwipe& OnEndSwipeListeners() { return m_onEndSwipe; }
    OnStartPress& OnStartPressListeners() { return m_onStartPress; }
    OnPressing& OnPressingListeners() { return m_onPressing; }
    OnEndPress& OnEndPressListeners() { return m_onEndPress; }

    Platform::EventTrigger* Trigger() const { return m_eventTrigger; }
    bool IsSwipeStarted() const { return m_isSwipeStarted; }
    bool IsSwiping() const { return m_isSwiping; }
    bool IsDown() const { return m_onDown; }
    float PressTime() const { return m_pressTime; }

  private:
    enum Method { kClick = 1, kBeginDrag, kDrag, kEndDrag, kPointerDown, kPointerUp };

    template <int M> void Register(Platform::PointerEventKind kind);
    void OnClick(const Platform::PointerEventData& data);
    void OnBeginDrag(const Platform::PointerEventData& data);
    void OnDrag(const Platform::PointerEventData& data);
    void OnEndDrag(const Platform::PointerEventData& data);
    void OnPointerDown(const Platform::PointerEventData& data);
    void OnPointerUp(const Platform::PointerEventData& data);

    Platform::EventTrigger* m_eventTrigger = nullptr;
    bool m_isSwiping = false;
    bool m_isSwipeStarted = false;
    bool m_onDown = false;
    float m_pressTime = 0;
    Platform::Vec2 m_beginSwipePos;
    // Where the finger went down for the current drag; swipe events carry it.
    Platform::Vec2 m_pressPos;

    OnTap m_onTap;
    OnStartSwipe m_onStartSwipe;
    OnSwiping m_onSwiping;
    OnEndSwipe m_onEndSwipe;
    OnStartPress m_onStartPress;
    OnPressing m_onPressing;
    OnEndPress m_onEndPress;

    // The trigger may outlive the handler (the handler's owner can go first), so its callbacks
    // carry this serial and do nothing once the handler is gone.
    std::uint64_t m_serial = 0;
};

} // namespace Talvero
