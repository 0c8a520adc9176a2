/*
 * Plays whole drops of a claw machine in the "claw" scene and checks which toy is chosen, how the
 * claw moves and which event ends the drop. A test places the claw and toys by x, sends a drop
 * event and steps frames until a state or event appears. A drop ends in ev_reset when it wins
 * nothing and in ev_right_ plus the toy's name when it wins. The hint tests ask the machine for
 * the next pointer step before, during and after drops.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/stations/ClawMachineController.h"
#include "platform/UiRect.h"
#include "stations_support.h"

using namespace Larkmoor;
using namespace StationsTest;

namespace {

struct Claw : ::testing::Test {
    App app;
    void SetUp() override { app.Enter("claw"); }

    ClawMachineController& Machine() { return *app.Get<ClawMachineController>("Machine"); }
    Platform::UiRect& Rect(const std::string& path) { return app.Find(path)->Rect(); }
    // The claw moves in among the toys during a drop, so it is taken from the machine.
    Platform::UiRect& ClawRect() { return *Machine().m_claw; }
    // Toys move to the claw and the display during a drop: by their place in the machine's list.
    Platform::UiRect& Toy(const std::string& name) {
        // The list still holds a toy after it was won, so this finds it under any parent. An
        // unknown name throws and so fails the test, as there is no toy to return a reference to.
        for (Platform::UiRect* toy : Machine().m_toys)
            if (toy->Owner()->Name() == name) return *toy;
        throw std::runtime_error("no toy " + name);
    }
    void SetX(Platform::UiRect& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); }
    Platform::Vec2 World(const std::string& path) { return Rect(path).WorldPosition(); }
    // Inside the tests this member hides StationsTest::Heard(), so the list of events has to be
    // read by its qualified name.
    bool Heard(const std::string& id) { return HeardCount(id) > 0; }
    // Runs the drop to its end: the claw back at rest with its last animation done.
    void DropAndFinish(const std::string& ev, const std::string& endEvent) {
        // Events stay on record from earlier drops of the same test, so endEvent must be one not
        // heard before; otherwise the wait is met by the old one. A failed ASSERT_TRUE leaves just
        // this helper, and the calling test goes on.
        app.Send(ev);
        ASSERT_TRUE(app.RunUntil([&] { return Heard(endEvent); })) << "no " << endEvent;
        app.Frames(12);
    }
};

TEST_F(Claw, TakesTheNearestToyWithinReachAndTheEarlierOneOnATie) {
    struct Case {
        const char* what;
        float clawX;
        float duck, ball, kite;
        int expected;
    };
    // Expected is the index in the machine's list, 0 for Duck and 1 for Ball, or -1 for none. The
    // reach is 60 to either side, inclusive. With the claw at 30, Duck at 0 and Ball at 60 are
    // both 30 away and the lower index wins; at 40 the distances are 40 and 20, so Ball is taken.
    const Case cases[] = {
        {"exactly at the reach", 60, 0, -300, 300, 0},
        {"half a unit beyond it", 60.5f, 0, -300, 300, -1},
        {"reach to the left", -60, 0, -300, 300, 0},
        {"two toys at the same distance", 30, 0, 60, 300, 0},
        {"the nearer of two in reach", 40, 0, 60, 300, 1},
        {"nothing near", 500, -200, 0, 200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetX(ClawRect(), c.clawX);
        SetX(Toy("Duck"), c.duck);
        SetX(Toy("Ball"), c.ball);
        SetX(Toy("Kite"), c.kite);
        EXPECT_EQ(Machine().GetTarget(), c.expected);
    }
}

TEST_F(Claw, ADropWithNothingInReachGoesToTheFloorAndEndsInAReset) {
    SetX(ClawRect(), -330);
    app.Send("ev_drop");
    EXPECT_EQ(Machine().TargetY(), ClawMachineController::FloorY);
    EXPECT_EQ(Machine().SelectedToy(), nullptr);
    EXPECT_EQ(Machine().ClawState(), ClawMachineController::Idle) << "opening first";

    // Two waits are needed: the state is still Idle here, so waiting just for "not Descending"
    // would be met before the claw had moved.
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Descending; }));
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() != ClawMachineController::Descending; }));
    EXPECT_EQ(ClawRect().AnchoredPosition().y, ClawMachineController::FloorY);
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Rising; }));
    app.Frames(1);
    EXPECT_TRUE(app.IsSoundPlaying("wow_prizeclawexpert"));
    // The fall sound must be absent here, so that hearing it at the reset shows it started later.
    EXPECT_FALSE(app.IsSoundPlaying("item_machine_fall"));
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Returning; }));
    // The claw is already at full height when it starts to return, so the rise and the way back
    // follow one another.
    EXPECT_EQ(ClawRect().AnchoredPosition().y, 300.0f);
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Idle; }));
    EXPECT_EQ(ClawRect().AnchoredPosition(), Platform::Vec2(-400, 300));
    EXPECT_FALSE(Heard("ev_reset")) << "the reset waits for the chute animations";

    ASSERT_TRUE(app.RunUntil([&] { return Heard("ev_reset"); }));
    EXPECT_TRUE(app.IsSoundPlaying("item_machine_fall"));
    EXPECT_EQ(HeardCount("ev_reset"), 1);
    // With a start position of 0, rfind gives 0 exactly when the text begins with the prefix; no
    // toy may be reported as won.
    for (const std::string& h : StationsTest::Heard())
        EXPECT_NE(h.rfind("ev_right_", 0), 0u) << h;
}

TEST_F(Claw, AWonToyIsGrabbedCarriedDroppedAndPresented) {
    SetX(ClawRect(), -180);
    app.Send("ev_drop");
    // The reference is kept for the whole test because the toy changes parent twice, to the grab
    // place and then to the display.
    Platform::UiRect& duck = Toy("Duck");
    ASSERT_EQ(Machine().SelectedToy(), &duck);
    // Lower edge of the claw on the upper edge of the toy.
    EXPECT_EQ(Machine().TargetY(), 0 + 40 + 50.0f);
    // The claw moved in among the toys, just behind the one it goes for.
    EXPECT_EQ(ClawRect().Owner()->Parent(), duck.Owner()->Parent());
    EXPECT_EQ(ClawRect().Owner()->SiblingIndex() + 1, duck.Owner()->SiblingIndex());

    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Rising; }));
    EXPECT_EQ(duck.Owner()->Parent(), Machine().m_clawGrabPlace->Owner());
    // The claw came down at -180, 20 units beside the toy's centre; by the time it rises, the toy
    // has been centred in the grab place.
    EXPECT_NEAR(duck.AnchoredPosition().x, 0, 0.01);

    ASSERT_TRUE(app.RunUntil([&] { return Heard("ev_right_Duck"); }));
    EXPECT_FALSE(Heard("ev_reset"));
    EXPECT_EQ(duck.Owner()->Parent(), app.Find("Display"));
    // The event comes before the toy has settled in the display; these frames let it reach its
    // final scale and centre.
    app.Frames(12);
    EXPECT_NEAR(duck.LocalScale().x, 1.5, 1e-4);
    EXPECT_NEAR(duck.AnchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(duck.AnchoredPosition().y, 0, 1e-3);
    EXPECT_EQ(HeardCount("ev_right_Duck"), 1);
    EXPECT_FALSE(Heard("ev_reset"));
}

TEST_F(Claw, ADropAfterAWinCarriesNothingAndTheWonToyStaysOut) {
    SetX(ClawRect(), -200);
    DropAndFinish("ev_drop", "ev_right_Duck");
    // The won toy sits at x 0 of the display place; the claw over x 0 finds only the ball there.
    SetX(Toy("Ball"), 500);
    // Ball is now 500 away, out of reach. Duck's own x is 0 within the display and it is still in
    // the list, so comparing x alone would pick it at distance 0; a won toy has to be left out.
    SetX(ClawRect(), 0);
    DropAndFinish("ev_drop", "ev_reset");
    EXPECT_EQ(Machine().SelectedToy(), nullptr);
    EXPECT_EQ(HeardCount("ev_right_Duck"), 1);
    EXPECT_EQ(Toy("Duck").Owner()->Parent(), app.Find("Display"));
}

TEST_F(Claw, AClawWithoutItsAnimationsIsLoggedByNameAndTheDropStillEnds) {
    DropAndFinish("ev_bare_drop", "ev_reset");
    EXPECT_TRUE(app.log.Contains("BareClaw")) << "the log names the claw";
    EXPECT_TRUE(app.log.Contains("tw_open"));
    // Even without its animations the claw gets back to the same rest position as a complete one.
    EXPECT_EQ(Rect("Box/BareClaw").AnchoredPosition(), Platform::Vec2(-400, 300));
}

TEST_F(Claw, TheHintHoldsTheArrowTowardsTheWantedToyThenTapsTheDropButton) {
    const Platform::Vec2 left = World("ArrowLeft"), right = World("ArrowRight"), drop = World("DropButton");
    struct Case {
        const char* what;
        float clawX, duck, ball;
        const char* wanted;
        HintStep expected;
    };
    // In the fourth case Duck is 30 from the claw and within reach, but Ball is 20 away and a drop
    // would take it. The hint therefore moves the claw left, where Duck becomes the nearer one
    // below x 25.
    const Case cases[] = {
        {"the toy to the right", -400, -200, 0, "Ball", HintStep::HoldThenTap(right, drop)},
        {"the toy to the left", 300, -200, 0, "Duck", HintStep::HoldThenTap(left, drop)},
        {"the toy under the claw", 30, -200, 0, "Ball", HintStep::Tap(drop)},
        {"another toy nearer under the claw", 30, 0, 50, "Duck", HintStep::HoldThenTap(left, drop)},
        {"a toy that is not in the machine", 0, -200, 0, "Robot", HintStep()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetX(ClawRect(), c.clawX);
        SetX(Toy("Duck"), c.duck);
        SetX(Toy("Ball"), c.ball);
        // The step passed in, a tap at (1, 1), must not come back in any case; for Robot the
        // result is an empty step instead.
        EXPECT_EQ(Machine().NextHintStep(c.wanted, HintStep::Tap({1, 1})), c.expected);
    }
}

TEST_F(Claw, NoHintWhileADropIsOnItsWayNorForAToyAlreadyWon) {
    SetX(ClawRect(), -200);
    app.Send("ev_drop");
    // The claw is still opening and its state is Idle, as before a drop, so the state alone cannot
    // tell the hint that a drop is under way.
    EXPECT_TRUE(Machine().NextHintStep("Duck", {}).IsNone());
    ASSERT_TRUE(app.RunUntil([&] { return Machine().ClawState() == ClawMachineController::Returning; }));
    EXPECT_TRUE(Machine().NextHintStep("Ball", {}).IsNone()) << "the claw is still on its way back";
    ASSERT_TRUE(app.RunUntil([&] { return Heard("ev_right_Duck"); }));
    EXPECT_TRUE(Machine().NextHintStep("Duck", {}).IsNone());
    EXPECT_EQ(Machine().NextHintStep("Ball", {}), HintStep::HoldThenTap(World("ArrowRight"), World("DropButton")));

    // The claw is not moved first, so it drops from where the win left it, with no toy in reach.
    DropAndFinish("ev_drop", "ev_reset");
    EXPECT_FALSE(Machine().NextHintStep("Ball", {}).IsNone()) << "an empty drop ends at its reset";
}

} // namespace
