/*
 * Sends events into a Stage on the fixture scene and checks what the audio, text, activator,
 * toggle and stop-sound components do with them. Effects are mostly read straight after Send, with
 * no frame in between, because the broadcast has been handled by the time it returns. Frames are
 * run where sounds need time to start or end.
 */
#include <gtest/gtest.h>

#include "audio/SfxManager.h"
#include "platform/Graphics.h"
#include "presentation_support.h"

using namespace Talvero;
using namespace PresentationTest;

namespace {

TEST(Audio, PlaysTheSoundsOfTheReceiverUnlessSwitchedOff) {
    Stage s;
    // The start sounds are asked for when the game starts.
    EXPECT_TRUE(s.Holds("music"));
    s.Send("ev_ring");
    EXPECT_TRUE(s.Holds("bell"));
    EXPECT_TRUE(s.Holds("pop"));
    // Sixteen frames of 1/16 s are one second, enough for both clips to end. The checks after
    // muting need the channels empty, or an old bell would pass for a new one.
    s.Frames(16);
    ASSERT_FALSE(s.Holds("bell"));
    ASSERT_FALSE(s.Holds("pop"));

    s.Send("ev_mute");
    s.Send("ev_ring");
    EXPECT_FALSE(s.Holds("bell"));
    s.Send("ev_unmute");
    s.Send("ev_ring");
    EXPECT_TRUE(s.Holds("bell"));
}

TEST(Textable, ShowsTheTextOfTheFirstMatchingReceiverAndRaisesTheShowEventWhenConfigured) {
    Stage s;
    s.Send("ev_hello");
    EXPECT_EQ(s.Get<Platform::Text>("Label")->GetText(), "Hello");
    EXPECT_EQ(HeardCount("ev_text_shown"), 1);
    EXPECT_EQ(s.Get<Platform::Text>("Quiet")->GetText(), "Hi");
    // Quiet takes its text from the same event but raises nothing.
    EXPECT_EQ(HeardCount("ev_quiet_shown"), 0);

    s.Send("ev_say_anything");
    EXPECT_EQ(s.Get<Platform::Text>("Label")->GetText(), "Something");
    EXPECT_EQ(HeardCount("ev_text_shown"), 2);
}

TEST(Activator, SetsItsOwnObjectOrTheOtherObject) {
    Stage s;
    s.Send("ev_door_close");
    EXPECT_FALSE(s.Find("Door")->ActiveSelf());
    // A hidden object still hears events.
    s.Send("ev_door_open");
    EXPECT_TRUE(s.Find("Door")->ActiveSelf());

    ASSERT_FALSE(s.Find("Curtain")->ActiveSelf());
    s.Send("ev_curtain_up");
    EXPECT_TRUE(s.Find("Curtain")->ActiveSelf());
    EXPECT_TRUE(s.Find("Door")->ActiveSelf());
}

TEST(ToggleActive, FlipsThePretendObjectsSceneObject) {
    Stage s;
    s.Send("ev_toggle");
    EXPECT_FALSE(s.Find("Switch")->ActiveSelf());
    s.Send("ev_toggle");
    EXPECT_TRUE(s.Find("Switch")->ActiveSelf());
    // A toggle on a child without its own pretend object flips the object it belongs to.
    s.Send("ev_knob");
    EXPECT_FALSE(s.Find("Switch")->ActiveSelf());
    // The knob keeps its own flag; the flip landed on Switch above it.
    EXPECT_TRUE(s.Find("Switch/Knob")->ActiveSelf());
}

// Starts two sounds next to the music that the Stage already plays. The Stage member is built
// before SetUp runs, and one frame passes before the sounds are asked whether they play.
struct StopAllSfx : ::testing::Test {
    Stage s;
    void SetUp() override {
        s.Sfx().PlaySound("bell");
        s.Sfx().PlaySound("pop");
        s.Frames(1);
        ASSERT_TRUE(s.Sfx().IsSoundPlaying("music"));
        ASSERT_TRUE(s.Sfx().IsSoundPlaying("bell"));
    }
};

TEST_F(StopAllSfx, StopsEverySoundButTheBackgroundMusic) {
    s.Send("ev_hush");
    EXPECT_FALSE(s.Holds("bell"));
    EXPECT_FALSE(s.Holds("pop"));
    s.Frames(1);
    EXPECT_TRUE(s.Sfx().IsSoundPlaying("music"));
}

TEST_F(StopAllSfx, FilteredItAlsoKeepsTheListedClips) {
    s.Send("ev_hush_some");
    EXPECT_FALSE(s.Holds("pop"));
    EXPECT_TRUE(s.Sfx().IsSoundPlaying("bell"));
    EXPECT_TRUE(s.Sfx().IsSoundPlaying("music"));
}

} // namespace
