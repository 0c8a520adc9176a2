/*
 * Gives presentation tests a tween that counts updates instead of time, a system that starts
 * music, and shortcuts from the stage to its tweens and sounds. Play() must come before
 * UpdateTween() has anything to count.
 */
#include "presentation_support.h"

#include <stdexcept>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/TalEngine.h"
#include "platform/Files.h"
#include "platform/ScriptRegistry.h"

namespace PresentationTest {

using namespace Talvero;

PLATFORM_REGISTER_SCRIPT(FrameTween);
PLATFORM_REGISTER_SCRIPT(Ear);
PLATFORM_REGISTER_SCRIPT(MusicSystem);

void FrameTween::Fields(Platform::FieldVisitor& v) {
    v.Field("m_id", m_id);
    v.Field("m_frames", m_frames);
}

void FrameTween::Play() {
    ++m_plays;
    m_playing = true;
    m_left = m_frames;
}

void FrameTween::Stop() {
    ++m_stops;
    m_playing = false;
}

void FrameTween::FastForward() {
    ++m_fastForwards;
    m_playing = false;
}

bool FrameTween::UpdateTween(float) {
    if (!m_playing) return false;
    // The update that brings the count to zero already reports the end: m_frames 3 gives true,
    // true, false.
    if (--m_left > 0) return true;
    m_playing = false;
    return false;
}

void MusicSystem::StartSystem(TalEngine& engine) {
    auto* audio = engine.GetSystem<AudioSystem>();
    // Without an audio system or sound manager no music starts, and nothing fails.
    if (auto* sfx = audio ? audio->GetManager<SfxManager>() : nullptr) sfx->PlaySound(m_music, -1);
}

FrameTween& Stage::Tween(const std::string& object, std::string_view id) {
    if (Platform::SceneObject* o = Find(object))
        for (FrameTween* t : o->GetComponents<FrameTween>())
            if (t->m_id == id) return *t;
    // A missing object and an unknown id both end here, so callers always get a real tween.
    throw std::runtime_error("no tween " + std::string(id) + " on " + object);
}

SfxManager& Stage::Sfx() {
    return *TalEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
}

bool Stage::Holds(std::string_view clip) {
    return Sfx().IsSoundInSources(clip);
}

} // namespace PresentationTest
