/*
 * Binds a handler to its object's event trigger and runs the small state machine behind its
 * listener lists. Each Set... call registers callbacks that check the handler is still alive, then
 * pass the event to one On... method. Drag events move the swipe flags from started to swiping,
 * and OnClick reads those flags to tell a tap from a swipe. Nothing here is locked, so creation,
 * destruction and events belong on one thread.
 */
#include "ui/CGestureHandler.h"

#include <type_traits>
#include <unordered_set>

#include "platform/EventTrigger.h"
#include "platform/SceneObject.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

namespace {

// Serials of the handlers alive now; never reused.
std::unordered_set<std::uint64_t>& LiveHandlers() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}
// Starting at 1 keeps 0, the default m_serial, from ever matching a live handler.
std::uint64_t g_nextSerial = 1;

} // namespace

CGestureHandler::CGestureHandler(Platform::SceneObject& sceneObject) {
    m_eventTrigger = sceneObject.GetComponent<Platform::EventTrigger>();
    if (!m_eventTrigger) m_eventTrigger = &sceneObject.AddComponent<Platform::EventTrigger>();
    m_serial = g_nextSerial++;
    LiveHandlers().insert(m_serial);
}

CGestureHandler::~CGestureHandler() {
    // The callbacks stay on the trigger; from here on they find no serial and return, even while
    // the members are being destroyed.
    LiveHandlers().erase(m_serial);
}

template <int M> void CGestureHandler::Register(Platform::PointerEventKind kind) {
    // Two words, trivially copyable: the function keeps them inline and calling it allocates nothing.
    struct Call {
        CGestureHandler* self;
        std::uint64_t serial;
        void operator()(const Platform::PointerEventData& data) const {
            // This must come before any use of self, which may dangle. Looking up the address
            // instead could match a newer handler built in the same place.
            if (!LiveHandlers().contains(serial)) return;
            if constexpr (M == kClick)
                self->OnClick(data);
            else if constexpr (M == kBeginDrag)
                self->OnBeginDrag(data);
            else if constexpr (M == kDrag)
                self->OnDrag(data);
            else if constexpr (M == kEndDrag)
                self->OnEndDrag(data);
            else if constexpr (M == kPointerDown)
                self->OnPointerDown(data);
            else
                self->OnPointerUp(data);
        }
    };
    static_assert(sizeof(Call) <= 16 && std::is_trivially_copyable_v<Call>);
    UiEventTriggerExt::AddEventTriggerListener(*m_eventTrigger, kind,
                                               Platform::PointerEventCallback(this, M, Call{this, m_serial}));
}

void CGestureHandler::SetTappable() {
    Register<kClick>(Platform::EventTriggerType::PointerClick);
}

void CGestureHandler::SetDraggable() {
    Register<kBeginDrag>(Platform::EventTriggerType::BeginDrag);
    Register<kDrag>(Platform::EventTriggerType::Drag);
    Register<kEndDrag>(Platform::EventTriggerType::EndDrag);
}

void CGestureHandler::SetPressable() {
    Register<kPointerUp>(Platform::EventTriggerType::PointerUp);
    Register<kPointerDown>(Platform::EventTriggerType::PointerDown);
}

void CGestureHandler::UpdateHandler(float dt) {
    if (!m_onDown) return;
    // Added before the listeners run, so PressTime() already includes this frame when they read
    // it.
    m_pressTime += dt;
    m_onPressing.Invoke(dt);
}

void CGestureHandler::OnClick(const Platform::PointerEventData& data) {
    // The release that ends a swipe also clicks; the swipe flags are still set then.
    if (m_isSwipeStarted || m_isSwiping) return;
    m_onTap.Invoke(data.position);
}

void CGestureHandler::OnBeginDrag(const Platform::PointerEventData& data) {
    m_pressPos = data.pressPosition;
    if (!m_onStartSwipe.Empty()) m_beginSwipePos = data.position;
}

void CGestureHandler::OnDrag(const Platform::PointerEventData& data) {
    float distance = Platform::Vec2::Distance(data.position, m_beginSwipePos);
    // Strictly greater: from (100, 100), a drag to (130, 140) is exactly 50 away and does not
    // count, while (100, 151) does.
    bool beyond = distance > m_swipDistanceTreshold;
    // Without a start listener no swipe ever starts, so the swiping and end listeners stay silent
    // too.
    if (!m_onStartSwipe.Empty() && beyond && !m_isSwipeStarted) {
        m_isSwipeStarted = true;
        m_onStartSwipe.Invoke(SwipeEventData(data.delta, data.position, m_pressPos));
        // The event that starts a swipe is not also reported as swiping.
        return;
    }
    // Coming back within the threshold pauses these reports but does not end the swipe.
    if (!m_onSwiping.Empty() && m_isSwipeStarted && beyond) {
        m_isSwiping = true;
        m_onSwiping.Invoke(SwipeEventData(data.delta, data.position, m_pressPos));
    }
}

void CGestureHandler::OnEndDrag(const Platform::PointerEventData& data) {
    if (!m_onEndSwipe.Empty() && m_isSwipeStarted)
        m_onEndSwipe.Invoke(SwipeEventData(data.delta, data.position, m_pressPos));
    // Cleared after the end listeners, which can still read how far the swipe got.
    m_isSwiping = false;
    m_isSwipeStarted = false;
    m_beginSwipePos = Platform::Vec2(0, 0);
}

void CGestureHandler::OnPointerDown(const Platform::PointerEventData&) {
    m_onDown = true;
    m_onStartPress.Invoke();
}

void CGestureHandler::OnPointerUp(const Platform::PointerEventData&) {
    m_onDown = false;
    if (m_onEndPress.Empty()) return;
    m_onEndPress.Invoke(m_pressTime);
    m_pressTime = 0;
}

} // namespace Talvero
