/*
 * Plays the fish pond through injected touches and checks the events it sends, the catcher's
 * position and the controller's state. A touch is pressed, perhaps moved, and lifted; lifting
 * makes the catch, and the pond then waits for one ev_fish_right or ev_fish_wrong per caught fish
 * before it catches again. The journal of heard events is shared by the whole program, so the
 * fixture empties it after entering the scene and again whenever the catches are read. Tests that
 * catch more than once must therefore send their answers in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/stations/FishController.h"
#include "platform/Input.h"
#include "platform/UiRect.h"
#include "stations_support.h"

using namespace Larkmoor;
using namespace StationsTest;

namespace {

// The pond is centred on the 1280 x 720 screen at scale 1: a local point of the pond is the
// screen point less (640, 360). Fish 1 (the one that breaks the catcher) is at (-100, 150),
// fish 2 to 4 at x 100, 300 and 500 on y 0.
struct Pond : ::testing::Test {
    App app;
    // Events sent while the scene starts are dropped, so a test reads only what it causes itself.
    // The log is not emptied, and the test of the pond without fish relies on that.
    void SetUp() override {
        app.Enter("fish");
        StationsTest::Heard().clear();
    }

    FishController& Controller() { return *app.Get<FishController>("Pond"); }
    Platform::UiRect& Catcher() { return app.Find("Pond/Catcher")->Rect(); }
    static Platform::Vec2 Screen(Platform::Vec2 local) { return local + Platform::Vec2(640, 360); }
    void PressAndLift(Platform::Vec2 local) {
        Platform::Input::InjectPointerDown(Screen(local));
        app.Frames(1);
        Platform::Input::InjectPointerUp(Screen(local));
        app.Frames(2);
    }
    // The press gets a frame at the start point, then four moves go a quarter of the way each.
    // From (0, 0) to (700, 400) the first move is at (175, 100) and the last at the end point,
    // where the finger is lifted.
    void Drag(Platform::Vec2 from, Platform::Vec2 to) {
        Platform::Input::InjectPointerDown(Screen(from));
        app.Frames(1);
        for (int step = 1; step <= 4; ++step) {
            Platform::Input::InjectPointerMove(Screen(from + (to - from) * (step / 4.0f)));
            app.Frames(1);
        }
        Platform::Input::InjectPointerUp(Screen(to));
        app.Frames(2);
    }
    // The prefix takes in both ev_catch_fish and ev_catcher_broken events. Reading empties the
    // journal, so a second call returns only what came after the first; keep the result when it is
    // needed twice.
    std::vector<std::string> Caught() {
        std::vector<std::string> out;
        for (const std::string& h : StationsTest::Heard())
            if (h.rfind("ev_catch", 0) == 0) out.push_back(h);
        StationsTest::Heard().clear();
        return out;
    }
};

TEST_F(Pond, LiftingTheFingerCatchesEveryFishWithinReachOfTheCatchPoint) {
    struct Case {
        const char* what;
        Platform::Vec2 point;
        std::vector<std::string> caught;
    };
    // The reach is 300, inclusive. From (200, 0) fish 2 and 3 are 100 away and fish 4 exactly 300,
    // while half a unit to the left fish 4 is 300.5 away. Fish 1 stays about 335 away in both
    // cases, so the catcher does not break here.
    const std::vector<Case> cases = {
        {"two near and one at exactly 300", {200, 0}, {"ev_catch_fish2", "ev_catch_fish3", "ev_catch_fish4"}},
        {"the far one at 300.5", {199.5f, 0}, {"ev_catch_fish2", "ev_catch_fish3"}},
        {"nothing near", {-200, -250}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressAndLift(c.point);
        EXPECT_EQ(Catcher().LocalPosition(), c.point);
        EXPECT_EQ(Caught(), c.caught);
        EXPECT_EQ(Controller().CatchedFish(), static_cast<int>(c.caught.size()));
        EXPECT_EQ(Controller().IsChecking(), !c.caught.empty());
        // One answer per fish frees the pond for the next case. Right and wrong alternate because
        // either kind counts as an answer.
        for (size_t i = 0; i < c.caught.size(); ++i)
            app.Send(i % 2 ? "ev_fish_wrong" : "ev_fish_right");
        EXPECT_FALSE(Controller().IsChecking());
    }
}

TEST_F(Pond, CatchingWaitsUntilEveryCaughtFishIsAnswered) {
    // The 50 units of height keep fish 4 out: it is about 304 away, and fish 1 about 316. Fish 2
    // and 3 are about 112 away.
    PressAndLift({200, 50});
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catch_fish2", "ev_catch_fish3"}));
    // From here fish 4 would be about 294 away and so within reach. An accepted touch would show
    // both in the events and in the catcher's position.
    PressAndLift({210, 50});
    EXPECT_TRUE(Caught().empty());
    EXPECT_EQ(Catcher().LocalPosition(), Platform::Vec2(200, 50)) << "the catcher rests while checking";
    app.Send("ev_fish_right");
    EXPECT_TRUE(Controller().IsChecking());
    PressAndLift({200, 50});
    EXPECT_TRUE(Caught().empty());
    app.Send("ev_fish_wrong");
    EXPECT_FALSE(Controller().IsChecking());
    PressAndLift({200, 50});
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catch_fish2", "ev_catch_fish3"}));
}

TEST_F(Pond, TheFirstCatchWithTheFirstFishBreaksTheCatcherOnce) {
    // Fish 1 is about 141 away and fish 2 about 112, so the catch holds two fish. Both are
    // reported as broken, not only fish 1, and both still need an answer.
    PressAndLift({0, 50});
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catcher_broken1", "ev_catcher_broken2"}));
    EXPECT_TRUE(Controller().DidBroke());
    app.Send("ev_fish_wrong");
    app.Send("ev_fish_wrong");
    PressAndLift({0, 50});
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catch_fish1", "ev_catch_fish2"}));
}

TEST_F(Pond, ATouchOutsideTheBoundsNeitherMovesNorCatchesAndASwipeIsClamped) {
    PressAndLift({200, 50});
    app.Send("ev_fish_right");
    app.Send("ev_fish_right");
    Caught();
    // Beyond x 400: the catcher stays over fish 2 and 3, and lifting the finger checks nothing.
    PressAndLift({450, 0});
    EXPECT_EQ(Catcher().LocalPosition(), Platform::Vec2(200, 50));
    EXPECT_TRUE(Caught().empty());

    // The end is cut to (400, 250) on each axis separately. From there fish 3 and 4 are both about
    // 269 away and fish 2 about 390.
    Drag({0, 0}, {700, 400});
    EXPECT_EQ(Catcher().LocalPosition(), Platform::Vec2(400, 250));
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catch_fish3", "ev_catch_fish4"}));
}

TEST_F(Pond, AFishTakenOutOfThePondIsNotCaughtAgain) {
    app.Find("Pond/Fish3")->SetActive(false);
    PressAndLift({200, 50});
    EXPECT_EQ(Caught(), (std::vector<std::string>{"ev_catch_fish2"}));
}

TEST_F(Pond, AFinishedListStopsFishingForGood) {
    PressAndLift({100, 0});
    app.Send("ev_list_done");
    // A late answer to the last catch does not open the pond again.
    app.Send("ev_fish_right");
    app.Send("ev_fish_right");
    EXPECT_TRUE(Controller().IsChecking());
    Caught();
    // Fish 2, 3 and 4 are all within 200 of this point, so an open pond would report a catch.
    PressAndLift({300, 0});
    EXPECT_TRUE(Caught().empty());
}

TEST_F(Pond, APondWithoutFishIsLoggedByName) {
    EXPECT_TRUE(app.log.Contains("EmptyPond"));
}

TEST_F(Pond, TheHintDragsTheNetUntilItsCatchPointLiesOnTheFishAndFollowingItCatchesIt) {
    struct Case {
        const char* what;
        Platform::Vec2 point;
        const char* fish;
        const char* caught;
        Platform::Vec2 end;
    };
    // The expected end is the fish's place less the catch point's offset, cut to the bounds. Fish
    // 4 gives (500, 0) - (0, 50) = (500, -50), cut to (400, -50); the catch point then lies 100
    // from the fish, still within reach.
    const Case cases[] = {
        {"the catch point on the catcher", {0, 0}, "Fish2", "ev_catch_fish2", {100, 0}},
        {"a catch point above the catcher", {0, 50}, "Fish3", "ev_catch_fish3", {300, -50}},
        {"a fish beyond the net's bounds", {0, 50}, "Fish4", "ev_catch_fish4", {400, -50}},
    };
    // The catcher breaks at the first catch with fish 1, which lies near every case: done first.
    PressAndLift({-100, 150});
    // Caught() runs once, in the loop's start, since it empties the journal. This catch holds fish
    // 1 and also fish 2, 250 away, so two answers are sent.
    for (size_t i = Caught().size(); i > 0; --i)
        app.Send("ev_fish_wrong");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case left the catcher where its drag ended, and the expected hint starts at the
        // catcher.
        Catcher().SetLocalPosition({0, 0});
        app.Find("Pond/Catcher/Point")->Rect().SetAnchoredPosition(c.point);
        const HintStep step = Controller().NextHintStep(c.fish, HintStep::Tap({1, 1}));
        EXPECT_EQ(step, HintStep::Drag(Screen({0, 0}), Screen(c.end)));
        // The hint is in screen points and Drag takes pond points, so the (640, 360) offset is
        // taken off first.
        Drag(step.at - Screen({0, 0}), step.to - Screen({0, 0}));
        const std::vector<std::string> caught = Caught();
        EXPECT_NE(std::find(caught.begin(), caught.end(), c.caught), caught.end());
        for (size_t i = 0; i < caught.size(); ++i)
            app.Send("ev_fish_right");
    }
}

TEST_F(Pond, NoHintWhileACatchWaitsForItsAnswersNorForAFishOutOfThePond) {
    app.Find("Pond/Fish3")->SetActive(false);
    EXPECT_TRUE(Controller().NextHintStep("Fish3", {}).IsNone());
    EXPECT_TRUE(Controller().NextHintStep("Shark", {}).IsNone());
    // Fish 2 lies at this point and fish 1 is 250 away, which makes two fish with fish 3 out of
    // the pond. As the first catch with fish 1 it arrives as broken events, which Caught() counts
    // as well.
    PressAndLift({100, 0});
    const size_t caught = Caught().size();
    ASSERT_EQ(caught, 2u);
    app.Send("ev_fish_right");
    EXPECT_TRUE(Controller().NextHintStep("Fish2", {}).IsNone()) << "one answer is still to come";
    app.Send("ev_fish_right");
    EXPECT_FALSE(Controller().NextHintStep("Fish2", {}).IsNone());
}

} // namespace
