/*
 * Tests the sound bank: a fixed set of channels that PlaySound requests take, hold through delay,
 * plays and fades, and then give back. A channel's object is active from the moment a request
 * takes it until it is freed, so the tests read the active flag for "taken" and the source for
 * "audible". Frames are stepped until a state is reached, and the frame count times 1/16 s is
 * compared with the expected time. Play ids count how often a clip was really started.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio_support.h"

using namespace AudioTest;
using Talvero::SfxData;

namespace {

// loopCount counts the repeats after the first play, so 0 plays once; a negative value loops until
// stopped. The delay is in seconds.
SfxData Request(const std::string& name, int loopCount = 0, float delay = 0) {
    SfxData d(name);
    d.m_loopCount = loopCount;
    d.m_delay = delay;
    return d;
}

// Every play id a channel's source gets while frames run, so restarts can be counted.
struct PlayLog {
    std::set<std::uint64_t> ids;
    // Looks only while the source plays, and the set keeps one entry however many frames a play
    // lasts, so its size is the number of plays seen.
    void Note(Talvero::CSound& ch) {
        auto* src = ch.GetAudioSource();
        if (src->IsPlaying()) ids.insert(src->PlayId());
    }
};

} // namespace

TEST(SfxManager, DelayedRequestStartsAfterTheDelayPlaysOnceAndFreesItsChannel) {
    AudioRig rig({{"sfx/pop", 1.0f}});
    rig.sfx->PlaySound(Request("pop", 0, 0.5f));
    auto& ch = *rig.channels[0];
    // The channel is taken within the call: during the delay it holds the clip and counts as in
    // the sources, but not as playing.
    EXPECT_TRUE(ch.Owner()->ActiveSelf());
    EXPECT_TRUE(rig.sfx->IsSoundInSources("pop"));
    EXPECT_FALSE(rig.sfx->IsSoundPlaying("pop"));

    int started = rig.FramesUntil([&] { return ch.IsPlaying(); });
    ASSERT_GT(started, 0);
    // The sound may start up to two frames late, but not before the delay is over.
    EXPECT_GE(started * kDt, 0.5f);
    EXPECT_LE(started * kDt, 0.5f + 2 * kDt);

    PlayLog plays;
    int freed = rig.FramesUntil([&] {
        plays.Note(ch);
        return !ch.Owner()->ActiveSelf();
    });
    ASSERT_GT(freed, 0);
    // Counted from the frame in which the sound was first heard, so the delay is not part of it.
    EXPECT_NEAR(freed * kDt, 1.0f, 2 * kDt);
    EXPECT_EQ(plays.ids.size(), 1u);
    EXPECT_EQ(ch.GetAudioName(), "");
    EXPECT_FALSE(rig.sfx->IsSoundInSources("pop"));

    // 40 frames are longer than delay and clip together, so a request that came back to life would
    // be noticed.
    rig.Frames(40);
    EXPECT_FALSE(ch.Owner()->ActiveSelf());
}

TEST(SfxManager, LoopCountGivesTheNumberOfRepeats) {
    struct Case {
        int loopCount;
        size_t plays;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.loopCount);
        AudioRig rig({{"sfx/tick", 0.25f}});
        rig.sfx->PlaySound(Request("tick", c.loopCount));
        PlayLog plays;
        int freed = rig.FramesUntil([&] {
            plays.Note(*rig.channels[0]);
            return rig.BusyChannels() == 0;
        });
        ASSERT_GT(freed, 0);
        EXPECT_EQ(plays.ids.size(), c.plays);
        // Each restart can cost a frame, so the tolerance grows with the plays. For loopCount 2
        // the expected time is 3 * 0.25 = 0.75 s, give or take 4 frames.
        EXPECT_NEAR(freed * kDt, 0.25f * static_cast<float>(c.plays), (c.plays + 1) * kDt);
    }
}

TEST(SfxManager, NegativeLoopCountLoopsUntilStopped) {
    AudioRig rig({{"sfx/hum", 0.25f}});
    rig.sfx->PlaySound(Request("hum", -1));
    PlayLog plays;
    // 64 frames are 4 s, at most 16 plays of a quarter-second clip.
    for (int i = 0; i < 64; ++i) {
        rig.Frames(1);
        plays.Note(*rig.channels[0]);
    }
    EXPECT_TRUE(rig.sfx->IsSoundInSources("hum"));
    // A loop is made of fresh plays, each with its own id. Ten is a lower bound that allows for
    // frames lost between plays.
    EXPECT_GE(plays.ids.size(), 10u);

    rig.sfx->StopAudioByName("hum");
    // A stop without a fade frees the channel within the call, before any frame runs.
    EXPECT_EQ(rig.BusyChannels(), 0);
    rig.Frames(10);
    EXPECT_EQ(rig.BusyChannels(), 0);
}

TEST(SfxManager, StopCallbackRunsOnceWhenTheLastPlayEnds) {
    AudioRig rig({{"sfx/pop", 0.5f}});
    int calls = 0;
    // Two repeats make three plays, 1.5 s in all. After 8 frames, 0.5 s, only the first play can
    // be over, so the callback must not have run yet.
    rig.sfx->PlaySound("pop", 2, 0, false, [&] { ++calls; });
    rig.Frames(8);
    EXPECT_EQ(calls, 0);
    ASSERT_GT(rig.FramesUntil([&] { return rig.BusyChannels() == 0; }), 0);
    EXPECT_EQ(calls, 1);
    rig.Frames(20);
    EXPECT_EQ(calls, 1);
}

TEST(SfxManager, UniqueRequestIsDroppedOnlyWhileTheClipIsAudible) {
    // Waiting channels do not count as playing: two requests in one frame give two copies.
    {
        AudioRig rig({{"sfx/ding", 1.0f}});
        SfxData d = Request("ding");
        d.m_shouldUnique = true;
        rig.sfx->PlaySound(d);
        rig.sfx->PlaySound(d);
        EXPECT_EQ(rig.BusyChannels(), 2);
    }
    // Nor does a request still in its delay.
    {
        AudioRig rig({{"sfx/ding", 1.0f}});
        SfxData d = Request("ding", 0, 0.5f);
        d.m_shouldUnique = true;
        rig.sfx->PlaySound(d);
        // 0.25 s into a delay of 0.5 s, so the first request holds a channel but is not heard yet.
        rig.Frames(4);
        rig.sfx->PlaySound(d);
        EXPECT_EQ(rig.BusyChannels(), 2);
    }
    // Once it plays, the next unique request does nothing.
    {
        AudioRig rig({{"sfx/ding", 1.0f}});
        SfxData d = Request("ding");
        d.m_shouldUnique = true;
        rig.sfx->PlaySound(d);
        rig.Frames(2);
        ASSERT_TRUE(rig.sfx->IsSoundPlaying("ding"));
        auto id = rig.channels[0]->GetAudioSource()->PlayId();
        rig.sfx->PlaySound(d);
        EXPECT_EQ(rig.BusyChannels(), 1);
        // The same play id shows that the dropped request did not restart the running sound
        // either.
        EXPECT_EQ(rig.channels[0]->GetAudioSource()->PlayId(), id);
        // A request without the flag still plays alongside.
        rig.sfx->PlaySound(Request("ding"));
        EXPECT_EQ(rig.BusyChannels(), 2);
    }
}

TEST(SfxManager, StopRequestSilencesEveryChannelOfThatClipAtOnce) {
    AudioRig rig({{"sfx/ding", 1.0f}, {"sfx/pop", 1.0f}}, 4);
    rig.sfx->PlaySound(Request("ding"));
    rig.sfx->PlaySound(Request("pop"));
    rig.sfx->PlaySound(Request("ding"));
    rig.Frames(2);
    // With this request all four channels are taken: two audible "ding", one "pop" and one "ding"
    // in its delay.
    rig.sfx->PlaySound(Request("ding", 0, 0.5f)); // still waiting
    ASSERT_EQ(rig.BusyChannels(), 4);

    SfxData stop("ding");
    // The flag turns PlaySound into a stop for that clip name, and the request takes no channel
    // itself.
    stop.m_shouldStop = true;
    rig.sfx->PlaySound(stop);
    EXPECT_FALSE(rig.sfx->IsSoundInSources("ding"));
    EXPECT_EQ(rig.BusyChannels(), 1);
    EXPECT_TRUE(rig.sfx->IsSoundPlaying("pop"));
    // 1.25 s is well past the 0.5 s delay, so the stopped waiting request would have started by
    // now.
    rig.Frames(20);
    EXPECT_FALSE(rig.sfx->IsSoundInSources("ding"));
}

TEST(SfxManager, FullBankDropsTheRequestAndLeavesTheOthersAlone) {
    AudioRig rig({{"sfx/a", 1.0f}, {"sfx/b", 1.0f}, {"sfx/c", 1.0f}}, 2);
    rig.sfx->PlaySound(Request("a"));
    rig.sfx->PlaySound(Request("b"));
    rig.Frames(2);
    auto idA = rig.channels[0]->GetAudioSource()->PlayId();
    auto idB = rig.channels[1]->GetAudioSource()->PlayId();

    // With both channels taken the request is neither queued nor given a channel in use.
    rig.sfx->PlaySound(Request("c"));
    EXPECT_FALSE(rig.sfx->IsSoundInSources("c"));
    EXPECT_EQ(rig.channels[0]->GetAudioName(), "a");
    EXPECT_EQ(rig.channels[1]->GetAudioName(), "b");
    // A frame is stepped before the ids are compared, because a restart would show only once the
    // bank has been updated.
    rig.Frames(1);
    EXPECT_EQ(rig.channels[0]->GetAudioSource()->PlayId(), idA);
    EXPECT_EQ(rig.channels[1]->GetAudioSource()->PlayId(), idB);
    EXPECT_FALSE(rig.sfx->IsSoundInSources("c"));

    // Once a channel is free again a request gets it.
    rig.sfx->StopAudioByName("a");
    rig.sfx->PlaySound(Request("c"));
    // The freed channel holds the new clip at once, without a frame in between.
    EXPECT_EQ(rig.channels[0]->GetAudioName(), "c");
}

TEST(SfxManager, UnknownOrEmptyNamesAreDropped) {
    AudioRig rig({{"sfx/a", 1.0f}});
    rig.sfx->PlaySound(Request(""));
    rig.sfx->PlaySound(Request("nope"));
    // In a list, the bad first entry is skipped and the good one after it still plays.
    rig.sfx->PlaySound(std::vector<SfxData>{Request("nope"), Request("a")});
    EXPECT_EQ(rig.BusyChannels(), 1);
    EXPECT_EQ(rig.channels[0]->GetAudioName(), "a");
}

TEST(SfxManager, SoundsAreSilentUntilAVolumeIsSet) {
    AudioRig rig({{"sfx/a", 1.0f}});
    rig.sfx->PlaySound(Request("a", -1));
    rig.Frames(2);
    // A volume of 0 does not hold a sound back: it runs and takes its channel as usual.
    ASSERT_TRUE(rig.channels[0]->IsPlaying());
    EXPECT_EQ(rig.channels[0]->Volume(), 0.0f);

    rig.sfx->SetVolume(0.7f);
    EXPECT_FLOAT_EQ(rig.sfx->Volume(), 0.7f);
    // The volume reaches idle channels as well, so a sound that starts later has it from the
    // beginning.
    for (auto* ch : rig.channels)
        EXPECT_FLOAT_EQ(ch->Volume(), 0.7f);
    rig.sfx->SetVolume(0);
    EXPECT_EQ(rig.channels[0]->Volume(), 0.0f);
}

TEST(SfxManager, FadeInStartsSilentAndReachesTheSetVolume) {
    // Four seconds of clip outlast the fade, so the end of the sound cannot get in the way.
    AudioRig rig({{"sfx/a", 4.0f}});
    rig.sfx->SetVolume(0.8f);
    SfxData d = Request("a");
    d.m_isFadeOnPlay = true;
    rig.sfx->PlaySound(d);
    auto& ch = *rig.channels[0];
    // The channel is silent as soon as the request is made, before the first frame could let a
    // full-volume start through.
    EXPECT_EQ(ch.Volume(), 0.0f);

    float highest = 0;
    int reached = rig.FramesUntil([&] {
        highest = std::max(highest, ch.Volume());
        return ch.Volume() >= 0.8f;
    });
    ASSERT_GT(reached, 0);
    // 0.8 at 0.5 a second.
    EXPECT_NEAR(reached * kDt, 1.6f, 2 * kDt);
    // Half a second more shows that the volume stops at the set level and does not climb on to 1.
    rig.Frames(8);
    EXPECT_FLOAT_EQ(ch.Volume(), 0.8f);
    EXPECT_EQ(ch.FadeState(), Talvero::AudioFadeType::NONE);
}

TEST(SfxManager, FadeOutFreesTheChannelAndALoopDoesNotRestartMeanwhile) {
    AudioRig rig({{"sfx/hum", 0.5f}});
    rig.sfx->SetVolume(1);
    rig.sfx->PlaySound(Request("hum", -1));
    // Half of the 0.5 s clip has played, so it ends early in the two-second fade. That is the
    // moment when a loop would normally start it again.
    rig.Frames(4);
    auto& ch = *rig.channels[0];
    ASSERT_TRUE(ch.IsPlaying());

    rig.sfx->StopAudioByName("hum", true, 0.5f);
    PlayLog plays;
    float last = ch.Volume();
    bool fell = true;
    int freed = rig.FramesUntil([&] {
        plays.Note(ch);
        // The volume is compared only while the channel is taken, because freeing it puts the
        // volume back up and would look like a rise.
        if (ch.Owner()->ActiveSelf()) {
            fell = fell && ch.Volume() <= last;
            last = ch.Volume();
        }
        return !ch.Owner()->ActiveSelf();
    });
    ASSERT_GT(freed, 0);
    EXPECT_TRUE(fell);
    // From 1 at 0.5 a second.
    EXPECT_NEAR(freed * kDt, 2.0f, 2 * kDt);
    // The clip ended a few frames into the fade and was not started again.
    EXPECT_EQ(plays.ids.size(), 1u);
    EXPECT_FALSE(rig.sfx->IsSoundInSources("hum"));
    // A freed channel comes back at full volume.
    EXPECT_FLOAT_EQ(ch.Volume(), 1.0f);
}

TEST(SfxManager, FadingStopOfARequestThatHasNotStartedEndsItAtOnce) {
    AudioRig rig({{"sfx/a", 1.0f}});
    rig.sfx->SetVolume(1);
    rig.sfx->PlaySound(Request("a", 0, 0.5f));
    rig.Frames(2);
    // A fade was asked for, but nothing is audible yet that could fade, so the channel is freed
    // within the call.
    rig.sfx->StopAudioByName("a", true, 0.5f);
    EXPECT_EQ(rig.BusyChannels(), 0);
    // 1.25 s, well past the end of the original delay.
    rig.Frames(20);
    EXPECT_FALSE(rig.channels[0]->IsPlaying());
}

TEST(SfxManager, StopAllAudioFreesEveryChannel) {
    AudioRig rig({{"sfx/a", 1.0f}, {"sfx/b", 1.0f}});
    rig.sfx->PlaySound(Request("a", -1));
    // Still in its one-second delay when everything is stopped, next to a looping sound that is
    // already audible.
    rig.sfx->PlaySound(Request("b", 0, 1.0f));
    rig.Frames(2);
    rig.sfx->StopAllAudio();
    EXPECT_EQ(rig.BusyChannels(), 0);
    // 30 frames are 1.875 s, beyond that delay, so neither request may come back.
    rig.Frames(30);
    EXPECT_EQ(rig.BusyChannels(), 0);
}

TEST(SfxManager, SceneChangesDoNotTouchTheBank) {
    AudioRig rig({{"sfx/a", 1.0f}});
    rig.sfx->PlaySound(Request("a", -1));
    rig.Frames(2);
    rig.system->OnChangeScene(3);
    // 1.25 s is longer than the clip, so the loop must also have gone round after the scene
    // change.
    rig.Frames(20);
    EXPECT_TRUE(rig.sfx->IsSoundPlaying("a"));
}
