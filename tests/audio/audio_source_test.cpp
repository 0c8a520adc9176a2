/*
 * Checks that an audio source keeps time by stepped frames and not by the wall clock. The rig
 * creates a runtime, a one-second clip and a source on a scene object, and each test then steps
 * frames of 1/16 s, so the clip lasts exactly 16 frames. Position, playing state and play id are
 * read between steps. The last test takes its clip length from a wave file instead.
 */
#include <gtest/gtest.h>

#include "audio_support.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace AudioTest;
using Platform::AudioSource;

namespace {

struct SourceRig {
    Platform::Runtime runtime;
    // The clip and the source are plain pointers obtained through the runtime; the rig does not
    // delete them.
    Platform::AudioClip* clip;
    AudioSource* source;
    SourceRig() : runtime(Platform::RuntimeOptions{}) {
        clip = runtime.GetResources().AddAudio("sfx/beep", 1.0f);
        source = &Platform::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step(kDt);
    }
};

} // namespace

TEST(AudioSource, PlaysForTheClipLengthOnTheFrameClock) {
    SourceRig r;
    // Frames pass before Play, so the position must count from Play and not from the start of the
    // runtime.
    r.Frames(3);
    r.source->Play();
    EXPECT_TRUE(r.source->IsPlaying());
    EXPECT_EQ(r.source->Time(), 0.0f);
    r.Frames(8);
    EXPECT_TRUE(r.source->IsPlaying());
    EXPECT_FLOAT_EQ(r.source->Time(), 0.5f);
    // 8 + 7 = 15 of the 16 frames have passed, so the clip still plays. The next frame reaches 1.0
    // s, which stops it and puts the position back to 0.
    r.Frames(7);
    EXPECT_TRUE(r.source->IsPlaying());
    r.Frames(1);
    EXPECT_FALSE(r.source->IsPlaying());
    EXPECT_EQ(r.source->Time(), 0.0f);
}

TEST(AudioSource, LoopingClipWrapsAndPlaysOn) {
    SourceRig r;
    r.source->SetLoop(true);
    r.source->Play();
    // 52 frames are 3.25 s: three full laps of the clip and 0.25 s into the fourth.
    r.Frames(16 * 3 + 4);
    EXPECT_TRUE(r.source->IsPlaying());
    EXPECT_FLOAT_EQ(r.source->Time(), 0.25f);
}

TEST(AudioSource, PauseKeepsThePositionAndUnPauseGoesOn) {
    SourceRig r;
    r.source->Play();
    r.Frames(4);
    r.source->Pause();
    EXPECT_FALSE(r.source->IsPlaying());
    EXPECT_TRUE(r.source->IsPaused());
    // 40 frames are 2.5 s, longer than the clip, so a pause that let time run on would show up
    // here.
    r.Frames(40);
    EXPECT_FLOAT_EQ(r.source->Time(), 0.25f);
    r.source->UnPause();
    EXPECT_TRUE(r.source->IsPlaying());
    // With the 4 frames before the pause this makes 15; the one after it is the sixteenth and ends
    // the clip.
    r.Frames(11);
    EXPECT_TRUE(r.source->IsPlaying());
    r.Frames(1);
    EXPECT_FALSE(r.source->IsPlaying());
}

TEST(AudioSource, EachPlayHasItsOwnId) {
    SourceRig r;
    // 0 means the source has not played yet.
    EXPECT_EQ(r.source->PlayId(), 0u);
    r.source->Play();
    auto first = r.source->PlayId();
    r.Frames(2);
    EXPECT_EQ(r.source->PlayId(), first);
    // Play on a source that is already playing starts over, with a new id and position 0.
    r.source->Play();
    EXPECT_NE(r.source->PlayId(), first);
    EXPECT_EQ(r.source->Time(), 0.0f);
}

TEST(AudioSource, ThingsThatStopIt) {
    struct Case {
        const char* name;
        void (*stop)(SourceRig&);
    };
    const Case cases[] = {
        {"Stop", [](SourceRig& r) { r.source->Stop(); }},
        {"new clip",
         [](SourceRig& r) { r.source->SetClip(r.runtime.GetResources().AddAudio("sfx/other", 2.0f)); }},
        {"object deactivated", [](SourceRig& r) { r.source->Owner()->SetActive(false); }},
        {"source disabled", [](SourceRig& r) { r.source->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SourceRig r;
        // Looping rules out that the clip simply ran out, so a silent source must be the work of
        // the stop action.
        r.source->SetLoop(true);
        r.source->Play();
        r.Frames(2);
        c.stop(r);
        EXPECT_FALSE(r.source->IsPlaying());
        // Two more frames show that nothing starts the source again.
        r.Frames(2);
        EXPECT_FALSE(r.source->IsPlaying());
    }
}

TEST(AudioSource, InactiveSourceDoesNotPlay) {
    SourceRig r;
    r.source->Owner()->SetActive(false);
    // Captured from here on, so the one expected warning belongs to the Play call.
    Platform::LogCapture log;
    r.source->Play();
    EXPECT_FALSE(r.source->IsPlaying());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
}

TEST(AudioSource, VolumeStaysWithinZeroAndOne) {
    SourceRig r;
    // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
    // could let it through.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
        r.source->SetVolume(in);
        EXPECT_EQ(r.source->Volume(), out) << in;
    }
}

TEST(AudioSource, ClipLengthComesFromTheWaveFile) {
    auto assets = MakeAssets({{"sfx/two", 2.0f}});
    Platform::RuntimeOptions o;
    o.assetsDir = assets.string();
    Platform::Runtime rt(o);
    auto* clip = rt.GetResources().LoadAudio("sfx/two");
    ASSERT_NE(clip, nullptr);
    auto& src = Platform::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    src.SetClip(clip);
    src.Play();
    // 31 frames are 1.9375 s of the two-second file; the next one reaches its end.
    for (int i = 0; i < 31; ++i)
        rt.Step(kDt);
    EXPECT_TRUE(src.IsPlaying());
    rt.Step(kDt);
    EXPECT_FALSE(src.IsPlaying());
    std::filesystem::remove_all(assets);
}
