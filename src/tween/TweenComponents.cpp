/*
 * Adapts typed tweens to script components: Setup has the concrete component's CreateTween build
 * the matching tween, and Play, Stop, FastForward and UpdateTween then forward to it. The typed
 * tween's frame record is published as the component's own, so a player can advance the values
 * without passing through this layer. Setup has to come first, since before it there is nothing to
 * forward to.
 */
#include "tween/TweenComponents.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(TweenMove);
PLATFORM_REGISTER_SCRIPT(TweenScale);
PLATFORM_REGISTER_SCRIPT(TweenRotation);
PLATFORM_REGISTER_SCRIPT(TweenFade);
PLATFORM_REGISTER_SCRIPT(TweenColor);
PLATFORM_REGISTER_SCRIPT(TweenNumber);

// Calling it again replaces the typed tween, so m_frame has to be reassigned together with m_tween
// or it would point at the old tween's record.
void TweenComponent::Setup() {
    m_tween = CreateTween(m_tweenData.GetTweenObject(Owner()));
    // The typed tween's frames are this one's.
    m_frame = m_tween ? m_tween->Frame() : nullptr;
    if (m_tween) m_tween->Setup();
}

void TweenComponent::Play() {
    if (!m_tween) {
        std::string where = Owner() ? Owner()->Path() : std::string("(no object)");
        Platform::Log::Warning("Tween '" + m_tweenData.m_id + "' on " + where +
                               " was played before Setup; ignored");
        return;
    }
    m_tween->Play();
}

// Unlike Play, stopping or fast-forwarding before Setup is a silent no-op.
void TweenComponent::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenComponent::FastForward() {
    if (m_tween) m_tween->FastForward();
}

// Without a typed tween the answer is false, which a player reads as finished.
bool TweenComponent::UpdateTween(float dt) {
    return m_tween && m_tween->UpdateTween(dt);
}

std::unique_ptr<ITween> TweenMove::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, target, m_moveData, m_loopData);
}

std::unique_ptr<ITween> TweenScale::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenScale>(m_tweenData.m_id, m_type, target, m_scaleData, m_loopData);
}

std::unique_ptr<ITween> TweenRotation::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenRotation>(m_tweenData.m_id, m_type, target, m_rotationData, m_loopData);
}

std::unique_ptr<ITween> TweenFade::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenFade>(m_tweenData.m_id, m_type, target, m_fadeData, m_loopData,
                                        m_shouldFlipOnStart);
}

std::unique_ptr<ITween> TweenColor::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenColor>(m_tweenData.m_id, m_type, target, m_colorData, m_loopData);
}

std::unique_ptr<ITween> TweenNumber::CreateTween(Platform::SceneObject* target) {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, target, m_numData, m_loopData);
}

} // namespace Talvero
