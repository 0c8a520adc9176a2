/*
 * Follows tweens from the event that starts or stops them to the event raised when they are done,
 * on the Sign, Lamp, Reel and Blank objects of the fixture stage. FrameTween's counters tell a
 * replay from a tween left running, and HeardCount tells how often a done event was raised.
 * Starting and stopping happen inside Send, while playing out needs Frames, each 1/16 s long, so
 * the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include "audio/SfxManager.h"
#include "platform/Graphics.h"
#include "presentation_support.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdAudioVisual.h"
#include "pretend/components/PtdTweensController.h"

using namespace Talvero;
using namespace PresentationTest;

namespace {

TEST(Visual, PlaysTheNamedTweensTogetherAndRaisesDoneOnceAllHaveEnded) {
    Stage s;
    s.Send("ev_pop");
    EXPECT_EQ(s.Tween("Sign", "tw_pop").m_plays, 1);
    EXPECT_EQ(s.Tween("Sign", "tw_glow").m_plays, 1);
    // Only the first matching receiver counts.
    EXPECT_EQ(s.Tween("Sign", "tw_spin").m_plays, 0);

    // A second request while both run plays nothing again and adds no second done event.
    s.Frames(1);
    s.Send("ev_pop");
    EXPECT_EQ(s.Tween("Sign", "tw_pop").m_plays, 1);
    EXPECT_EQ(s.Tween("Sign", "tw_glow").m_plays, 1);

    // tw_glow, the longer one, runs five frames.
    s.Frames(3);
    // Four frames have passed since the start, 1 + 3; the fifth ends tw_glow and raises the event,
    // although the shorter tw_pop has ended earlier.
    EXPECT_EQ(HeardCount("ev_pop_done"), 0);
    s.Frames(1);
    EXPECT_EQ(HeardCount("ev_pop_done"), 1);
    s.Frames(5);
    EXPECT_EQ(HeardCount("ev_pop_done"), 1);
    EXPECT_EQ(HeardCount("ev_never"), 0);
}

TEST(Visual, StoppedNamesRaiseDoneAtOnceOneEachAndRunningOnesAreNotReplayed) {
    Stage s;
    s.Send("ev_spin");
    s.Send("ev_pop");
    s.Frames(1);

    // tw_pop is running and tw_spin is stopped: one done event, nothing new played.
    s.Send("ev_mixed");
    EXPECT_EQ(HeardCount("ev_mixed_done"), 1);
    EXPECT_FALSE(s.Tween("Sign", "tw_spin").m_playing);
    EXPECT_EQ(s.Tween("Sign", "tw_spin").m_stops, 1);
    EXPECT_EQ(s.Tween("Sign", "tw_pop").m_plays, 1);
    // Long enough for tw_pop to end by itself, which must not count as a second done event for
    // ev_mixed.
    s.Frames(10);
    EXPECT_EQ(HeardCount("ev_mixed_done"), 1);

    // Two stopped names, two done events, whether they were running or not.
    s.Send("ev_stop_both");
    EXPECT_EQ(HeardCount("ev_both_stopped"), 2);
}

// Both helpers look the lamp up on each call, so they stay right after a test leaves the stage and
// comes back.
struct AudioVisual : ::testing::Test {
    Stage s;
    PtdObject& Lamp() { return *s.Get<PtdObject>("Lamp"); }
    Platform::Color LampColor() { return s.Get<Platform::Image>("Lamp")->GetColor(); }
};

TEST_F(AudioVisual, PlaysItsStartTweensAtInitialisation) {
    EXPECT_EQ(s.Tween("Lamp", "tw_wobble").m_plays, 1);
}

TEST_F(AudioVisual, PlaysTheTweenWithItsSoundsAndSavesItAsTheLastTween) {
    auto* av = s.Get<PtdAudioVisual>("Lamp");
    // The second pretend component of the lamp.
    ASSERT_EQ(av->LastTweenKey(), "last_tween1");

    s.Send("ev_red");
    EXPECT_TRUE(s.Holds("pop"));
    std::string saved;
    // The name is stored when the tween starts, not when it ends: no frame has run since Send.
    EXPECT_TRUE(Lamp().ObjectData().TryGetString("last_tween1", saved));
    EXPECT_EQ(saved, "tw_red");

    // A one-second colour change: done once it has reached red, and only once.
    int frames = 0;
    // The cap of 40 frames, 2.5 s, turns an event that never comes into a failed check instead of
    // an endless loop.
    while (HeardCount("ev_red_done") == 0 && frames < 40) {
        s.Frames(1);
        ++frames;
    }
    // One second is 16 frames of 1/16 s; more are allowed, fewer would mean the change was cut
    // short.
    EXPECT_GE(frames, 16);
    EXPECT_EQ(LampColor(), Platform::Color(1, 0, 0, 1));
    s.Frames(20);
    EXPECT_EQ(HeardCount("ev_red_done"), 1);
}

TEST_F(AudioVisual, StoppingRaisesDoneAtOnceAndStillPlaysTheSounds) {
    s.Send("ev_red");
    s.Frames(4);
    s.Send("ev_red_stop");
    EXPECT_EQ(HeardCount("ev_red_stopped"), 1);
    EXPECT_TRUE(s.Holds("bell"));
    Platform::Color halfway = LampColor();
    s.Frames(8);
    EXPECT_EQ(LampColor(), halfway);
    // Green falls from 1 to 0 on the way from white to red, so a value above 0 shows that stopping
    // did not jump to the end.
    EXPECT_GT(halfway.g, 0.0f);
}

TEST_F(AudioVisual, AReceiverWithoutTweenOnlyPlaysItsSounds) {
    s.Send("ev_lamp_sound");
    EXPECT_TRUE(s.Holds("bell"));
    std::string saved;
    EXPECT_FALSE(Lamp().ObjectData().TryGetString("last_tween1", saved));
    EXPECT_EQ(HeardCount("ev_never"), 0);
}

TEST_F(AudioVisual, AfterReloadingTheObjectShowsItsLastTweenFinishedWithoutAnimating) {
    EXPECT_EQ(LampColor(), Platform::Color(1, 1, 1, 1));
    s.Send("ev_red");
    s.Frames(2);
    ASSERT_NE(LampColor(), Platform::Color(1, 0, 0, 1));
    s.Leave("elsewhere");
    // Counted after leaving, so whatever happened on the way out does not weigh on the check
    // below.
    int doneBefore = HeardCount("ev_red_done");
    s.Leave("stage");

    // Right after the first frame of the new visit: red, and nothing left running.
    EXPECT_EQ(LampColor(), Platform::Color(1, 0, 0, 1));
    EXPECT_FALSE(Lamp().Tweener().IsPlaying());
    EXPECT_EQ(s.Tween("Lamp", "tw_wobble").m_fastForwards, 1);
    // Fast-forwarding raises no done event.
    s.Frames(20);
    EXPECT_EQ(HeardCount("ev_red_done"), doneBefore);
    EXPECT_EQ(LampColor(), Platform::Color(1, 0, 0, 1));
}

struct TweensController : ::testing::Test {
    Stage s;
    PtdTweensController& Reel() { return *s.Get<PtdTweensController>("Reel"); }
    void SetUp() override {
        // The reset tween plays once at initialisation on the controller's own chainer.
        EXPECT_EQ(s.Tween("Reel", "tw_reset").m_plays, 1);
        // Lets the reset run out, so each test starts with one play counted and no reset under
        // way.
        s.Frames(4);
        ASSERT_FALSE(s.Tween("Reel", "tw_reset").m_playing);
    }
};

TEST_F(TweensController, StopsEveryTweenAndTheListedSoundsThenPlaysTheResetAndRaisesTheStoppedEvent) {
    s.Send("ev_reel_busy");
    s.Sfx().PlaySound("bell");
    s.Sfx().PlaySound("pop");
    ASSERT_TRUE(s.Tween("Reel", "tw_busy").m_playing);

    s.Send("ev_reel_stop");
    EXPECT_FALSE(s.Tween("Reel", "tw_busy").m_playing);
    EXPECT_FALSE(s.Holds("bell"));
    EXPECT_TRUE(s.Holds("pop"));
    EXPECT_EQ(s.Tween("Reel", "tw_reset").m_plays, 2);
    EXPECT_TRUE(Reel().IsResetting());

    // The reset lasts four frames: nothing after three, the stopped event on the fourth.
    s.Frames(3);
    EXPECT_EQ(HeardCount("ev_reel_stopped"), 0);
    s.Frames(1);
    EXPECT_EQ(HeardCount("ev_reel_stopped"), 1);
    EXPECT_FALSE(Reel().IsResetting());
}

TEST_F(TweensController, AStopDuringAResetOnlyChangesTheEventRaisedAtItsEnd) {
    s.Send("ev_reel_stop");
    s.Frames(1);
    s.Send("ev_reel_stop_again");
    EXPECT_EQ(s.Tween("Reel", "tw_reset").m_plays, 2);
    // 1 + 3 frames since the first stop complete the same four-frame reset, so the second stop did
    // not restart it; the later event replaces the earlier one.
    s.Frames(3);
    EXPECT_EQ(HeardCount("ev_reel_stopped"), 0);
    EXPECT_EQ(HeardCount("ev_reel_stopped_again"), 1);
}

TEST_F(TweensController, StopEventsAreIgnoredWhileAPriorityTweenPlays) {
    s.Send("ev_reel_priority");
    s.Send("ev_reel_stop");
    EXPECT_FALSE(Reel().IsResetting());
    EXPECT_EQ(s.Tween("Reel", "tw_reset").m_plays, 1);
    EXPECT_TRUE(s.Tween("Reel", "tw_priority").m_playing);

    // Three frames are enough for the priority tween to end; the same event then starts a reset.
    s.Frames(3);
    s.Send("ev_reel_stop");
    EXPECT_TRUE(Reel().IsResetting());
}

TEST_F(TweensController, WithoutAResetTweenTheResetEndsAtOnceAndLaterStopsStillWork) {
    s.Send("ev_blank_stop");
    EXPECT_EQ(HeardCount("ev_blank_stopped"), 1);
    EXPECT_FALSE(s.Get<PtdTweensController>("Blank")->IsResetting());
    // Works only when the first stop has cleared the resetting state, since a stop during a reset
    // starts nothing new.
    s.Send("ev_blank_stop");
    EXPECT_EQ(HeardCount("ev_blank_stopped"), 2);
}

} // namespace
