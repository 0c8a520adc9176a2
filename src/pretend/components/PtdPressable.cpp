/*
 * Times how long the owner is pressed and reports press start, reached duration and release as
 * events. The gesture handler calls the three listeners registered in InitComponent, and m_timer
 * carries the held time between those calls. An empty m_timer marks an additive press that is used
 * up.
 */
#include "pretend/components/PtdPressable.h"

#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPressable);

namespace {
enum Listener { kStartPress = 1, kPressing, kEndPress };
} // namespace

void PtdPressable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_duration", m_duration);
    v.Field("m_hasStartPressEv", m_hasStartPressEv);
    v.Field("m_startPressEv", m_startPressEv);
    v.Field("m_hasReleaseEv", m_hasReleaseEv);
    v.Field("m_releaseEv", m_releaseEv);
    v.Field("m_hasExceedEv", m_hasExceedEv);
    v.Field("m_exceedDurationEv", m_exceedDurationEv);
    v.Field("m_tapArea", m_tapArea);
    v.Field("m_isAdditive", m_isAdditive);
}

void PtdPressable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    // A fresh timer at each init also rearms an additive press that had already fired.
    m_timer.emplace(m_duration);
    if (!Owner()) return;
    Owner()->InitGestureHandler();
    CGestureHandler& gestures = *Owner()->Gestures();
    gestures.SetPressable();
    gestures.OnStartPressListeners() += {this, kStartPress, [this] { OnStartPress(); }};
    gestures.OnPressingListeners() += {this, kPressing, [this](float dt) { OnPressing(dt); }};
    gestures.OnEndPressListeners() += {this, kEndPress, [this](float t) { OnEndPress(t); }};
}

std::optional<float> PtdPressable::HeldTime() const {
    if (!m_timer) return std::nullopt;
    return m_timer->GetCurrentTime();
}

void PtdPressable::OnStartPress() {
    if (IsActive() && m_hasStartPressEv) BroadcastEvent(m_startPressEv);
}

// UpdateTimer returns true while time remains. With a duration of 2, a plain hold of 5 seconds
// gets past this line at about 2 and 4 seconds.
void PtdPressable::OnPressing(float dt) {
    // The held time counts while inactive too; only the event waits for activity.
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    if (m_isAdditive)
        m_timer.reset();
    else
        m_timer->Reset();
    if (IsActive() && m_hasExceedEv) BroadcastEvent(m_exceedDurationEv);
}

void PtdPressable::OnEndPress(float) {
    // An additive press keeps its time here: with a duration of 2, presses of 1.5 and 0.7 seconds
    // fire during the second, while a plain one starts from zero again.
    if (!m_isAdditive && m_timer) m_timer->Reset();
    if (IsActive() && m_hasReleaseEv) BroadcastEvent(m_releaseEv);
}

} // namespace Talvero
