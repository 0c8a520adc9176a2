/*
 * Lets the player move a net over a pond and catches the fish near its catch point on release.
 * Touches polled in UpdateComponent and swipes from the gesture handler both place the net and
 * both end in CheckCatch. That sends one event for each fish caught and sets m_isChecking, which
 * blocks the net until as many answers have come back through OnReceiveEvent. The list-done event
 * sets the same flag with no answers outstanding, so the pond stays closed until the next
 * InitComponent.
 */
#include "game/stations/FishController.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "ui/CGestureHandler.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(FishController);

namespace {
constexpr std::string_view kSenderId = "fishcontroller";
constexpr std::string_view kCatch = "ev_catch_fish";
constexpr std::string_view kBroken = "ev_catcher_broken";
} // namespace

void FishController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_fishes", m_fishes);
    v.Field("m_catcher", m_catcher);
    v.Field("m_catchArea", m_catchArea);
    v.Field("m_xBorder", m_xBorder);
    v.Field("m_yBorder", m_yBorder);
    v.Field("m_fishCorrectDone", m_fishCorrectDone);
    v.Field("m_fishWrongDone", m_fishWrongDone);
    v.Field("m_listDone", m_listDone);
}

void FishController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                   Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rectTransform = &SceneObj()->Rect();
    m_catchedFish = 0;
    m_didBroke = false;
    m_touchInsideArea = false;
    m_isChecking = false;
    m_caught.reserve(m_fishes.size());
    // Leaves 12 characters for the number after the longer of the two prefixes, more than an int
    // needs.
    m_eventId.reserve(kBroken.size() + 12);
    // Later loops dereference the fish unchecked. The removal also settles the numbering: event
    // numbers and the special first fish refer to the list without its null entries.
    m_fishes.erase(std::remove(m_fishes.begin(), m_fishes.end(), nullptr), m_fishes.end());
    if (m_fishes.empty()) Platform::Log::Error("fish pond '" + SceneObj()->Name() + "' has no fish to catch");
    if (!m_catcher) Platform::Log::Error("fish pond '" + SceneObj()->Name() + "' has no catcher");
    if (!m_catchArea) Platform::Log::Error("fish pond '" + SceneObj()->Name() + "' has no catch area");
    // Without an owner no swipes arrive, and the net answers only to the touches polled in
    // UpdateComponent.
    if (Talvero::PtdObject* owner = Owner()) {
        owner->InitGestureHandler();
        Talvero::CGestureHandler& gestures = *owner->Gestures();
        gestures.SetDraggable();
        gestures.OnStartSwipeListeners() +=
            {this, kBegin, [this](Talvero::SwipeEventData ev) { OnBeginScroll(ev); }};
        gestures.OnSwipingListeners() +=
            {this, kScroll, [this](Talvero::SwipeEventData ev) { OnScroll(ev); }};
        gestures.OnEndSwipeListeners() +=
            {this, kEnd, [this](Talvero::SwipeEventData ev) { OnEndScroll(ev); }};
    }
}

// Touch positions and world positions both pass through here, so the two are treated as one
// coordinate space.
Platform::Vec2 FishController::ToLocal(Platform::Vec2 screen) const {
    return m_rectTransform->WorldMatrix().Inverse().Apply(screen);
}

void FishController::PlaceCatcher(Platform::Vec2 local) {
    if (m_catcher) m_catcher->SetLocalPosition(local);
}

void FishController::UpdateComponent(float) {
    if (m_isChecking || Platform::Input::TouchCount() == 0) return;
    const Platform::Touch touch = Platform::Input::GetTouch(0);
    if (touch.phase == Platform::TouchPhase::Began) {
        const Platform::Vec2 local = ToLocal(touch.position);
        // Each border holds its minimum in x and its maximum in y. A touch that begins outside is
        // ignored, whereas OnScroll pulls an outside position to the nearest edge.
        if (local.x >= m_xBorder.x && local.x <= m_xBorder.y && local.y >= m_yBorder.x &&
            local.y <= m_yBorder.y) {
            PlaceCatcher(local);
            m_touchInsideArea = true;
        }
    } else if (touch.phase == Platform::TouchPhase::Ended && m_touchInsideArea) {
        m_touchInsideArea = false;
        CheckCatch();
    }
}

void FishController::OnBeginScroll(Talvero::SwipeEventData) {}

void FishController::OnScroll(Talvero::SwipeEventData ev) {
    if (m_isChecking) return;
    Platform::Vec2 local = ToLocal(ev.Pos);
    // std::clamp requires the minimum not to exceed the maximum, so the borders must be set in
    // that order.
    local.x = std::clamp(local.x, m_xBorder.x, m_xBorder.y);
    local.y = std::clamp(local.y, m_yBorder.x, m_yBorder.y);
    PlaceCatcher(local);
}

void FishController::OnEndScroll(Talvero::SwipeEventData) {
    CheckCatch();
}

HintStep FishController::NextHintStep(std::string_view good, const HintStep&) const {
    if (m_isChecking || !m_catcher || !m_catchArea) return {};
    for (const Platform::UiRect* fish : m_fishes) {
        if (fish->Owner()->Name() != good || !fish->Owner()->ActiveInHierarchy()) continue;
        // The finger ends where the net's catch point lies on the fish, within the net's bounds.
        const Platform::Vec2 grab = m_catcher->WorldPosition();
        // Shifts the target by the offset between net and catch point: with the net at (100, 100),
        // its catch point at (100, 60) and the fish at (300, 200), the finger goes to (300, 240)
        // before clamping.
        Platform::Vec2 local = ToLocal(fish->WorldPosition() + grab - m_catchArea->WorldPosition());
        local.x = std::clamp(local.x, m_xBorder.x, m_xBorder.y);
        local.y = std::clamp(local.y, m_yBorder.x, m_yBorder.y);
        return HintStep::Drag(grab, m_rectTransform->WorldMatrix().Apply(local));
    }
    return {};
}

void FishController::CheckCatch() {
    // One release can arrive both as a touch end and as a swipe end; after a catch the second call
    // stops here. A miss leaves the flag clear, so the net can be used again at once.
    if (m_isChecking || !m_catchArea) return;
    const Platform::Vec2 point = m_catchArea->WorldPosition();
    m_caught.clear();
    bool breaks = false;
    for (size_t i = 0; i < m_fishes.size(); ++i) {
        // A fish taken out of the pond (hidden) is not caught again where it was last.
        if (!m_fishes[i]->Owner()->ActiveInHierarchy()) continue;
        if (Platform::Vec2::Distance(m_fishes[i]->WorldPosition(), point) > CatchRadius) continue;
        m_isChecking = true;
        m_caught.push_back(static_cast<int>(i));
        // The first fish in the list breaks the net the first time it is caught after
        // InitComponent. The whole catch is then reported as broken: fish 0 and 2 together send
        // "ev_catcher_broken1" and "ev_catcher_broken3". Later catches of fish 0 send
        // "ev_catch_fish1".
        if (i == 0 && !m_didBroke) {
            m_didBroke = true;
            breaks = true;
        }
    }
    // Set before the broadcasts, so that answers arriving while they are sent are already counted.
    m_catchedFish = static_cast<int>(m_caught.size());
    for (int index : m_caught) {
        m_eventId.assign(breaks ? kBroken : kCatch);
        m_eventId += std::to_string(index + 1);
        BroadcastEvent(Talvero::BaseSenderEv(std::string(kSenderId), m_eventId));
    }
}

bool FishController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_fishCorrectDone.Matches(ev, scope) || m_fishWrongDone.Matches(ev, scope)) {
        // Answers beyond the caught fish (a late one after the list was done) change nothing.
        if (m_catchedFish > 0 && --m_catchedFish == 0) m_isChecking = false;
        return true;
    }
    if (m_listDone.Matches(ev, scope)) {
        m_isChecking = true;
        m_catchedFish = 0;
        return true;
    }
    return false;
}

} // namespace Larkmoor
