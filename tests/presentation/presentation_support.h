#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ISystem.h"
#include "platform/Script.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/PtdStopAllSfx.h"
#include "support/app_support.h"
#include "support/ear_support.h"
#include "support/files_support.h"
#include "tween/ITween.h"

namespace Talvero {
class SfxManager;
}

namespace PresentationTest {

// Fixed frame time: a power of two, so clip ends fall on frames exactly.
inline constexpr float kDt = 1.0f / 16.0f;

// A tween that runs for m_frames updates and counts what is done with it.
class FrameTween : public Platform::Script, public Talvero::ITween {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override {}
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override;

    std::string m_id;
    int m_frames = 1;
    bool m_playing = false;
    int m_left = 0;
    int m_plays = 0, m_stops = 0, m_fastForwards = 0;
};

using TestSupport::Ear;
using TestSupport::Heard;
using TestSupport::HeardCount;

// Stands in for the game system: starts its looping music on the sound manager and names it.
class MusicSystem : public Platform::Script, public Talvero::ISystem, public Talvero::IBackgroundMusicSource {
  public:
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_music", m_music); }
    void InitSystem() override {}
    void StartSystem(Talvero::TalEngine& engine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    const std::string& GetCurrentBGM() const override { return m_music; }

    std::string m_music;
};

// The app on the fixture assets: the boot scene starts the engine (persisters, audio, music), then
// the stage scene with one object per presentation component is entered.
struct Stage : TestSupport::FixtureApp {
    Stage() : FixtureApp("presentation", kDt) { Enter("stage"); }
    FrameTween& Tween(const std::string& object, std::string_view id);
    Talvero::SfxManager& Sfx();
    // Some channel holds the clip (waiting or playing).
    bool Holds(std::string_view clip);
};

} // namespace PresentationTest
