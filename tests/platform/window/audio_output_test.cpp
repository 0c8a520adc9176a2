/*
 * Checks that the channels of SDL_mixer follow the state of the audio sources, using SDL's dummy
 * driver so that no sound hardware is needed. Calls on a source change only the source; a frame
 * steps the runtime and then syncs the output, and only after that can the mixer be asked for the
 * result. The rig owns the temporary clips, the runtime and the output, and takes them down in a
 * fixed order.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlAudio.h"
#include "support/files_support.h"

namespace {

using TestSupport::WriteWav;

// A sixteenth of a second is exact in binary floating point.
constexpr float kDt = 1.0f / 16.0f;

// Clips long enough that the mixer cannot finish them while a test runs.
struct OutputRig {
    std::filesystem::path assets;
    std::unique_ptr<Platform::Runtime> runtime;
    Platform::Sdl::AudioOutput output;
    OutputRig() {
        // The final 0 keeps a value that is already set, which lets the test without a device
        // choose its own driver before it builds the rig.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        assets = std::filesystem::temp_directory_path() /
                 ("larkmoor-audio-out-" + std::to_string(std::random_device{}()));
        WriteWav(assets / "resources/sfx/long.wav", 20);
        WriteWav(assets / "resources/sfx/other.wav", 20);
        Platform::RuntimeOptions o;
        o.assetsDir = assets.string();
        runtime = std::make_unique<Platform::Runtime>(o);
    }
    ~OutputRig() {
        // The output closes first, while the sources it mirrors and the clip files still exist.
        output.Close();
        runtime.reset();
        std::filesystem::remove_all(assets);
    }
    Platform::AudioSource& Source(const char* clip) {
        auto& s = Platform::SceneObject::Create("Speaker")->AddComponent<Platform::AudioSource>();
        s.SetClip(runtime->GetResources().LoadAudio(clip));
        return s;
    }
    void Frame() {
        runtime->Step(kDt);
        output.Sync(*runtime);
    }
};

} // namespace

TEST(AudioOutput, MirrorsStartsVolumesPausesAndStops) {
    OutputRig rig;
    ASSERT_TRUE(rig.output.Open());
    auto& a = rig.Source("sfx/long");
    auto& b = rig.Source("sfx/other");
    a.SetVolume(0.5f);
    a.Play();
    b.SetLoop(true);
    b.Play();
    rig.Frame();
    int ca = rig.output.ChannelOf(a), cb = rig.output.ChannelOf(b);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_NE(ca, cb);
    EXPECT_TRUE(Mix_Playing(ca));
    // A volume of -1 only reads the current one. Half of the mixer's 128 steps is 64.
    EXPECT_EQ(Mix_Volume(ca, -1), MIX_MAX_VOLUME / 2);

    a.SetVolume(0);
    b.Pause();
    rig.Frame();
    EXPECT_EQ(Mix_Volume(ca, -1), 0);
    EXPECT_TRUE(Mix_Paused(cb));
    b.UnPause();
    rig.Frame();
    EXPECT_FALSE(Mix_Paused(cb));
    // A pause holds on to the channel, so the sound resumes where it was.
    EXPECT_EQ(rig.output.ChannelOf(b), cb);

    a.Stop();
    rig.Frame();
    EXPECT_EQ(rig.output.ChannelOf(a), -1);
    EXPECT_FALSE(Mix_Playing(ca));

    // A restart is a new sound, not the old one going on.
    b.Play();
    rig.Frame();
    EXPECT_GE(rig.output.ChannelOf(b), 0);
    // With -1 the mixer counts the playing channels. The first source is stopped, so a count of 2
    // would mean that the old sound of the restarted one was still going.
    EXPECT_EQ(Mix_Playing(-1), 1);

    // Switching the owner off has to silence the source without a call to Stop.
    b.Owner()->SetActive(false);
    rig.Frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioOutput, GrowsTheMixerWhenManySourcesPlay) {
    OutputRig rig;
    ASSERT_TRUE(rig.output.Open());
    std::vector<Platform::AudioSource*> sources;
    // SDL_mixer starts with 8 channels, so 40 sources force it to allocate more.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&rig.Source("sfx/long"));
        sources.back()->Play();
    }
    rig.Frame();
    EXPECT_EQ(Mix_Playing(-1), 40);
    for (auto* s : sources)
        EXPECT_GE(rig.output.ChannelOf(*s), 0);
}

TEST(AudioOutput, ClipsWithoutAFileStaySilent) {
    OutputRig rig;
    ASSERT_TRUE(rig.output.Open());
    auto& s = Platform::SceneObject::Create("Speaker")->AddComponent<Platform::AudioSource>();
    s.SetClip(rig.runtime->GetResources().AddAudio("sfx/made", 1.0f));
    s.Play();
    rig.Frame();
    // The source keeps its own time: one step of 1/16 s is well inside the 1 s clip, although no
    // channel plays it.
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(rig.output.ChannelOf(s), -1);
}

TEST(AudioOutput, WithoutADeviceItWarnsAndStaysSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        OutputRig rig;
        Platform::LogCapture log;
        EXPECT_FALSE(rig.output.Open());
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
        auto& s = rig.Source("sfx/long");
        s.Play();
        rig.Frame();
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_EQ(rig.output.ChannelOf(s), -1);
    }
    // The rig's block has ended before the variable is put back. A null pointer means it was
    // unset, which differs from being empty.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
