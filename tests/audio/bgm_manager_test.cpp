/*
 * Tests how the music manager turns scene indexes into playlists on a single channel. A new index
 * picks a level, the current track fades out, and the level's tracks then play in order and wrap
 * around. The rig fills in the levels after the system has been initialised, and the tests change
 * scene through the system and step frames. Play ids tell a track that carried on from one that
 * was restarted.
 */
#include <gtest/gtest.h>

#include "audio_support.h"

using namespace AudioTest;
using Talvero::BgmLevelData;
using Talvero::BgmLevelsData;

namespace {

// The delay goes into m_fadeSpeed, which the manager uses as the seconds to wait before the track
// starts. In m_loopCount 1 means one play, unlike SfxData, where 1 means one repeat and so two
// plays; -1 loops.
BgmLevelData Track(const std::string& name, int plays, bool fadeIn = false, float delay = 0) {
    BgmLevelData t;
    t.m_name = name;
    t.m_loopCount = plays;
    t.m_isFadeOnStart = fadeIn;
    t.m_fadeSpeed = delay;
    return t;
}

// Level 0: "a" then "b", once each; level 1: "c" looping.
struct MusicRig : AudioRig {
    MusicRig() : AudioRig({{"sfx/a", 0.5f}, {"sfx/b", 0.5f}, {"sfx/c", 1.0f}, {"sfx/long", 4.0f}}) {
        BgmLevelsData first;
        first.m_bgmLevels = {Track("a", 1), Track("b", 1)};
        BgmLevelsData second;
        second.m_bgmLevels = {Track("c", -1)};
        // The base constructor has already initialised the system, so the levels are set
        // afterwards and are looked up when a scene change arrives.
        bgm->Levels() = {first, second};
        bgm->SetVolume(1);
        music = bgm->SourceSound();
    }
    // Gives an empty string while nothing is audible, even if the channel already holds a clip
    // that is waiting to start.
    std::string Playing() const { return music->IsPlaying() ? music->GetAudioName() : std::string(); }
    Platform::AudioSource& Source() const { return *music->GetAudioSource(); }
    Talvero::CSound* music;
};

} // namespace

TEST(BgmManager, NothingPlaysBeforeTheFirstLevel) {
    MusicRig rig;
    rig.Frames(10);
    // -1 means no level has been chosen yet.
    EXPECT_EQ(rig.bgm->CurrentLevel(), -1);
    EXPECT_FALSE(rig.music->Owner()->ActiveSelf());
}

TEST(BgmManager, PlaylistPlaysInOrderAndWraps) {
    MusicRig rig;
    rig.system->OnChangeScene(0);
    std::vector<std::string> heard;
    // 48 frames are 3 s, room for six half-second tracks. Silent frames between tracks are
    // skipped, and a name is added only when it differs from the last one.
    for (int i = 0; i < 16 * 3; ++i) {
        rig.Frames(1);
        std::string now = rig.Playing();
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
}

TEST(BgmManager, SameLevelTwiceDoesNotRestartTheMusic) {
    MusicRig rig;
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    auto id = rig.Source().PlayId();
    float at = rig.Source().Time();
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    // The same id rules out a restart, and the position moving on by exactly four frames rules out
    // a pause or a jump.
    EXPECT_EQ(rig.Source().PlayId(), id);
    EXPECT_FLOAT_EQ(rig.Source().Time(), at + 4 * kDt);
    EXPECT_EQ(rig.music->FadeState(), Talvero::AudioFadeType::NONE);
}

TEST(BgmManager, UnknownLevelsAreIgnored) {
    MusicRig rig;
    rig.system->OnChangeScene(1);
    rig.Frames(2);
    auto id = rig.Source().PlayId();
    // With levels 0 and 1 present, 2 is just past the end and -1 is below the start.
    rig.system->OnChangeScene(2);
    rig.system->OnChangeScene(-1);
    rig.Frames(2);
    EXPECT_EQ(rig.bgm->CurrentLevel(), 1);
    EXPECT_EQ(rig.Source().PlayId(), id);
}

TEST(BgmManager, NewLevelFadesTheOldTrackOutThenStartsItsFirstTrack) {
    MusicRig rig;
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    rig.system->OnChangeScene(0);
    // The fade starts within the call, before any frame is stepped.
    EXPECT_EQ(rig.music->FadeState(), Talvero::AudioFadeType::OUT);
    int switched = rig.FramesUntil([&] { return rig.Playing() == "a"; });
    ASSERT_GT(switched, 0);
    // From 1 at 1 a second.
    EXPECT_NEAR(switched * kDt, 1.0f, 3 * kDt);
    // The new track is heard at the set volume, not at what the fade-out left.
    EXPECT_FLOAT_EQ(rig.music->Volume(), 1.0f);
    EXPECT_EQ(rig.bgm->CurrentTrack(), 0);
}

TEST(BgmManager, TrackThatEndsDuringTheFadeStillHandsOverToTheNewLevelsFirstTrack) {
    MusicRig rig;
    BgmLevelsData third;
    third.m_bgmLevels = {Track("c", 1), Track("b", 1)};
    rig.bgm->Levels().push_back(third);
    rig.system->OnChangeScene(0); // "a", 0.5 s
    // After four frames "a" has 0.25 s left, while a fade from 1 takes a whole second, so the
    // track runs out in the middle of it.
    rig.Frames(4);
    rig.system->OnChangeScene(2); // the fade takes longer than what is left of "a"
    std::vector<std::string> heard;
    // 32 frames are 2 s. "a" ends after about 0.25 s and "c" lasts 1 s, so "b" is due at about
    // 1.25 s. If "c" waited for the full fade time, "b" would not be heard in this window.
    for (int i = 0; i < 16 * 2; ++i) {
        rig.Frames(1);
        std::string now = rig.Playing();
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
    }
    // "b" would be the new level's second track.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "a");
    EXPECT_EQ(heard[1], "c");
    EXPECT_EQ(heard[2], "b");
}

TEST(BgmManager, TrackFieldsGiveDelayAndFadeIn) {
    MusicRig rig;
    BgmLevelsData third;
    third.m_bgmLevels = {Track("long", -1, true, 0.5f)};
    rig.bgm->Levels().push_back(third);
    rig.system->OnChangeScene(2);
    int started = rig.FramesUntil([&] { return rig.music->IsPlaying(); });
    EXPECT_NEAR(started * kDt, 0.5f, 2 * kDt);
    EXPECT_EQ(rig.music->Volume(), 0.0f);
    // Counted from the first audible frame: 0 to 1 at 1 a second takes one second.
    int loud = rig.FramesUntil([&] { return rig.music->Volume() >= 1.0f; });
    EXPECT_NEAR(loud * kDt, 1.0f, 2 * kDt);
}

TEST(BgmManager, StopSilencesUntilAnotherLevel) {
    MusicRig rig;
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    rig.bgm->Stop();
    EXPECT_TRUE(rig.bgm->IsMute());
    rig.Frames(40);
    EXPECT_EQ(rig.Playing(), "");
    // The level is still the current one, so asking for it again does not bring the music back.
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    EXPECT_EQ(rig.Playing(), "");
    rig.system->OnChangeScene(0);
    // Two frames are enough, because after Stop there is no old track left to fade out.
    rig.Frames(2);
    EXPECT_EQ(rig.Playing(), "a");
    EXPECT_FALSE(rig.bgm->IsMute());
}

TEST(BgmManager, LevelWithoutTracksStaysQuiet) {
    MusicRig rig;
    rig.bgm->Levels().push_back(BgmLevelsData{});
    rig.system->OnChangeScene(1);
    rig.Frames(4);
    rig.system->OnChangeScene(2);
    // 2.5 s is well past the one-second fade of "c", and nothing follows it. The empty level still
    // becomes the current one.
    rig.Frames(40);
    EXPECT_EQ(rig.Playing(), "");
    EXPECT_EQ(rig.bgm->CurrentLevel(), 2);
}
