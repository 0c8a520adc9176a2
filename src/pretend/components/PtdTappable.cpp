/*
 * Steps through a ring of states by taps, with m_idx as the resting state. InitComponent sets it
 * from m_startIdx and OnLoaded replaces it with the saved one, so loading has to come after init.
 * OnTap advances and stores the index, starts the optional delay, then plays the sounds and raises
 * the state's event; UpdateComponent ends the delay.
 */
#include "pretend/components/PtdTappable.h"

#include <string>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdTappable);

namespace {
enum Listener { kTap = 1 };

// The component id in the key keeps several tappables on one object from overwriting each other's
// state.
std::string IndexKey(const std::string& componentId) {
    return std::string(SaveKeys::TappableIndex) + componentId;
}
} // namespace

void PtdTappable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_tapData", m_tapData);
    v.Field("m_startIdx", m_startIdx);
    v.Field("m_isPuzzleable", m_isPuzzleable);
    v.Field("m_puzzleableIdx", m_puzzleableIdx);
    v.Field("m_hasNextTapDelay", m_hasNextTapDelay);
    v.Field("m_delayTapTime", m_delayTapTime);
    v.Field("m_tapArea", m_tapArea);
}

int PtdTappable::Bounded(int idx) const {
    const int last = static_cast<int>(m_tapData.size()) - 1;
    // Only the upper end is limited. With 3 states, 5 becomes 2 while -1 stays -1, so that the
    // first tap can reach state 0; with no states, 0 becomes -1.
    return idx > last ? last : idx;
}

void PtdTappable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    m_idx = Bounded(m_startIdx);
    if (m_tapData.empty())
        Platform::Log::Warning("tappable on " + Name() + " has no tap data, taps are ignored");
    if (!Owner()) return;
    Owner()->InitGestureHandler();
    CGestureHandler& gestures = *Owner()->Gestures();
    gestures.SetTappable();
    gestures.OnTapListeners() += {this, kTap, [this](Platform::Vec2 pos) { OnTap(pos); }};
}

void PtdTappable::OnLoaded() {
    PtdComponentActive::OnLoaded();
    if (!Owner()) return;
    int saved = 0;
    // The saved index is limited too, as the list may now be shorter. No event is raised for the
    // restored state.
    if (Owner()->ObjectData().TryGetInt(IndexKey(ComponentId()), saved)) m_idx = Bounded(saved);
}

bool PtdTappable::IsTappable() const {
    return IsActive() && !m_tapDelayTimer;
}

void PtdTappable::OnTap(Platform::Vec2) {
    if (!IsTappable() || m_tapData.empty()) return;
    // Past the last state, and before the first (a start of -1), the cycle begins again at 0.
    int next = m_idx + 1;
    if (next < 0 || next >= static_cast<int>(m_tapData.size())) next = 0;
    m_idx = next;
    // Stored before the state is raised: a reaction may leave the scene, which saves at once.
    if (Owner()) Owner()->ObjectData().InsertPair(KVData(IndexKey(ComponentId()), m_idx));
    // The delay starts before the event goes out, so the component already refuses taps while
    // others react.
    if (m_hasNextTapDelay) m_tapDelayTimer.emplace(m_delayTapTime);
    const TapSenderEv& state = m_tapData[static_cast<size_t>(m_idx)];
    if (m_sfxManager) m_sfxManager->PlaySound(state.m_sfxs);
    BroadcastEvent(state);
}

void PtdTappable::UpdateComponent(float dt) {
    // The timer exists only while taps are blocked; dropping it makes the component tappable
    // again.
    if (m_tapDelayTimer && !m_tapDelayTimer->UpdateTimer(dt)) m_tapDelayTimer.reset();
}

} // namespace Talvero
