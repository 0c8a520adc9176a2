/*
 * Exercises the components that choose, arrange, step through and attach objects, all on the one
 * scene `arrange`. Each test opens its own stage, drives it with events, taps or drags, and steps
 * frames so that tweens and glides can finish before positions are read. Going to `elsewhere` and
 * back reloads the scene, which shows what a component saved and restores. Frame counts matter: a
 * check made too early sees an object still on its way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components_support.h"
#include "platform/Graphics.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdArrayable.h"
#include "pretend/components/PtdSequential.h"
#include "util/ImageExtensions.h"

using namespace Talvero;
using namespace ComponentsTest;
using Platform::Vec2;

namespace {

TEST(Arrayable, ShowsTheTablePictureOfKeyAndValueAndKeepsBothAcrossAVisit) {
    Stage s("arrange");
    // Start mode: the picture as authored, no fitting or fading yet.
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/red");
    EXPECT_EQ(ImageExtensions::Alpha(*s.Get<Platform::Image>("Picture")), 1.0f);

    s.Send("blue", "paints");
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/blue");
    // 20 x 40 fitted to 30, and faded to the appear alpha.
    EXPECT_EQ(s.Find("Picture")->Rect().Size(), Vec2(15, 30));
    EXPECT_EQ(ImageExtensions::Alpha(*s.Get<Platform::Image>("Picture")), 0.5f);

    // A key without a picture for the current value shows nothing new.
    s.Send("dog", "keypad");
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/blue");
    // The key `dog` was kept although it had nothing to show, and together with the value red it
    // now gives the green picture.
    s.Send("red", "paints");
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/green");

    // Blue has no picture for `dog`, so the picture turns blue only when the key is `cat` again.
    // The scene is authored with red, so blue after the visit must come from the saved state.
    s.Send("blue", "paints");
    s.Send("cat", "keypad");
    s.Leave("elsewhere");
    s.Leave("arrange");
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/blue");
    EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "cat");
}

TEST(Arrayable, KeySelectionStepsWithinItsListAndIsRestoredAtLoad) {
    Stage s("arrange");
    // Sends the events one by one and notes the key after each, so a step refused at an end of the
    // list appears as a repeated key.
    auto keys = [&](std::initializer_list<const char*> evs) {
        std::vector<std::string> out;
        for (const char* ev : evs) {
            s.Send(ev);
            out.push_back(s.Get<PtdArrayable>("Picture")->Key());
        }
        return out;
    };
    EXPECT_EQ(keys({"ev_next_key", "ev_next_key", "ev_next_key"}),
              (std::vector<std::string>{"dog", "bird", "bird"}));
    EXPECT_EQ(keys({"ev_prev_key", "ev_prev_key", "ev_prev_key"}),
              (std::vector<std::string>{"dog", "cat", "cat"}));

    s.Send("ev_next_key");
    s.Leave("elsewhere");
    s.Leave("arrange");
    EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "dog");
    // The position in the list came back with the key: one step back is the first key.
    s.Send("ev_prev_key");
    EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "cat");
}

TEST(Arrayable, AnimationShowsTheKeysPicturesOneAfterTheOther) {
    Stage s("arrange");
    s.Send("ev_animate");
    // 0.25 s a picture at 1/16 s a frame.
    s.Frames(2);
    // A picture lasts four frames, so the checks after two and six frames fall in the middle of
    // the first and second pictures.
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/red");
    EXPECT_TRUE(s.Get<PtdArrayable>("Picture")->IsAnimating());
    s.Frames(4);
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/blue");
    s.Frames(6);
    // Twelve frames are more than two pictures need. The last one stays when the animation ends.
    EXPECT_FALSE(s.Get<PtdArrayable>("Picture")->IsAnimating());
    EXPECT_EQ(s.SpriteOf("Picture"), "pics/blue");
}

TEST(Allignable, CentresTheRowSortedByXAndReslotsWhenAChildComes) {
    Stage s("arrange");
    // Made on the first frame, half way after one more, in place after the 0.125 s glide.
    s.Frames(1);
    EXPECT_EQ(s.Pos("Row/B"), Vec2(-142.5f, 10));
    s.Frames(2);
    // The widths are 100, 50 and 100 with gaps of 10, together 270, so the row starts at -135. B's
    // centre is then -135 + 50 = -85, A's is 0 and C's is 85.
    EXPECT_EQ(s.Pos("Row/B"), Vec2(-85, 20));
    EXPECT_EQ(s.Pos("Row/A"), Vec2(0, 20));
    EXPECT_EQ(s.Pos("Row/C"), Vec2(85, 20));

    Platform::SceneObject* d = Platform::SceneObject::Create("D", s.Find("Row"));
    d->Rect().SetSizeDelta({30, 40});
    // Far to the left, so D sorts first although it is the last child.
    d->Rect().SetAnchoredPosition({-500, 0});
    s.Frames(3);
    // 30 + 50 + 100 + 100 + 3 x 10 = 310.
    EXPECT_EQ(s.Pos("Row/D"), Vec2(-140, 20));
    EXPECT_EQ(s.Pos("Row/B"), Vec2(-65, 20));
    EXPECT_EQ(s.Pos("Row/A"), Vec2(20, 20));
    EXPECT_EQ(s.Pos("Row/C"), Vec2(105, 20));
}

TEST(Stackable, StacksInChildOrderWithTheSpacingAlwaysAdded) {
    Stage s("arrange");
    s.Frames();
    // The stack runs downwards: y falls by 35 from P to Q and by 55 from Q to R.
    EXPECT_EQ(s.Pos("Stack/P"), Vec2(0, 100));
    EXPECT_EQ(s.Pos("Stack/Q"), Vec2(0, 65));
    EXPECT_EQ(s.Pos("Stack/R"), Vec2(0, 10));
}

TEST(Sequential, StepsThroughThenHidesTheLastAndRaisesTheLastEventOnce) {
    Stage s("arrange");
    auto shown = [&] {
        std::string out;
        for (const char* step : {"One", "Two", "Three"})
            out += s.Find(std::string("Steps/") + step)->ActiveSelf() ? "1" : "0";
        return out;
    };
    EXPECT_EQ(shown(), "100");
    for (int i = 0; i < 3; ++i) {
        s.Send("ev_next_step");
        // Lets the tweens of the step finish; otherwise the following event could be refused.
        s.Frames(6);
    }
    EXPECT_EQ(shown(), "000");
    EXPECT_EQ(HeardCount("ev_steps_done"), 1);
    // Already past the last step, so this changes nothing and the end is not announced again.
    s.Send("ev_next_step");
    s.Frames(6);
    EXPECT_EQ(HeardCount("ev_steps_done"), 1);

    // Back from the finished state: the last step comes again and stays.
    s.Send("ev_prev_step");
    s.Frames(6);
    EXPECT_EQ(shown(), "001");
}

TEST(Sequential, NextIsRefusedOnlyWhileAStepPlaysItsStartAndDoneTweensAtOnce) {
    Stage s("arrange");
    // The rest of the test depends on One still coming in when the first event arrives.
    ASSERT_TRUE(s.Get<PtdObject>("Steps/One")->Tweener().IsTweenPlaying("tw_in"));
    s.Send("ev_next_step");
    EXPECT_EQ(s.Get<PtdSequential>("Steps")->Index(), 1);
    // One still comes in and already goes out.
    s.Send("ev_next_step");
    EXPECT_EQ(s.Get<PtdSequential>("Steps")->Index(), 1);
    // Both tweens of One end within these frames, so the next event is accepted again.
    s.Frames(6);
    s.Send("ev_next_step");
    EXPECT_EQ(s.Get<PtdSequential>("Steps")->Index(), 2);
    // Every step that went is hidden once its done tween has played.
    s.Send("ev_next_step");
    s.Frames(6);
    EXPECT_FALSE(s.Find("Steps/Two")->ActiveSelf());
    EXPECT_FALSE(s.Find("Steps/One")->ActiveSelf());
}

TEST(Selection, ATapChoosesTheNearestCellWithin200Units) {
    Stage s("arrange");
    s.Frames();
    ASSERT_NE(s.Find("Picker/Cell2"), nullptr);
    EXPECT_EQ(s.SpriteOf("Picker/Cell1"), "picks/banana");
    EXPECT_EQ(s.Find("Picker/Cell2")->Rect().Size(), Vec2(40, 40));

    s.TapOn("Picker/Cell2");
    EXPECT_EQ(HeardCount("cherry"), 1);
    const Vec2 cell = s.Find("Picker/Cell")->Rect().WorldPosition();
    // 60 units beside the first cell still chooses it, since the distance to the cell counts and
    // not a hit on its picture.
    s.Tap(cell + Vec2(-60, 0));
    EXPECT_EQ(HeardCount("apple"), 1);
    // The right end of the strip is 250 units from the last cell.
    s.Tap(s.Find("Picker")->Rect().WorldPosition() + Vec2(295, 0));
    // A choice would have announced the last cell, so `apple` still being the latest shows that
    // the tap was ignored.
    EXPECT_EQ(Heard().back(), "apple");
}

TEST(Attachable, PutsTheObjectUnderItsAreaAndBringsItBackThereAtLoad) {
    Stage s("arrange");
    const Vec2 before = s.Find("Sticker")->Rect().WorldPosition();
    s.Send("ev_attach");
    // Changing the parent must not move the sticker on the screen, so world positions are
    // compared.
    EXPECT_EQ(s.Find("Board/Spot/Sticker")->Rect().WorldPosition(), before);
    // The parent as an object is Board, although the sticker hangs under Spot in the scene.
    EXPECT_EQ(s.Get<PtdObject>("Board/Spot/Sticker")->Parent(), s.Get<PtdObject>("Board"));
    EXPECT_EQ(HeardCount("ev_attached"), 1);

    s.Leave("elsewhere");
    s.Leave("arrange");
    ASSERT_NE(s.Find("Board/Spot/Sticker"), nullptr);
    EXPECT_EQ(s.Find("Board/Spot/Sticker")->Rect().WorldPosition(), before);
}

TEST(Stickable, ADroppedObjectGlidesOntoTheOneItHitAndStaysThereAfterAVisit) {
    Stage s("arrange");
    s.Drag("Magnet", {300, 0});
    ASSERT_NE(s.Find("Fridge/Magnet"), nullptr);
    auto* magnet = s.Get<PtdObject>("Fridge/Magnet");
    // The magnet belongs to the fridge as soon as it is dropped, but counts as in action until its
    // glide ends.
    EXPECT_TRUE(magnet->IsInAction());
    EXPECT_EQ(magnet->Parent(), s.Get<PtdObject>("Fridge"));
    s.Frames(5);
    EXPECT_EQ(s.Pos("Fridge/Magnet"), Vec2(10, 20));
    EXPECT_FALSE(magnet->IsInAction());
    EXPECT_EQ(HeardCount("ev_stuck"), 1);

    // The magnet is not dragged again, so its parent and position after the visit come from the
    // saved state.
    s.Leave("elsewhere");
    s.Leave("arrange");
    ASSERT_NE(s.Find("Fridge/Magnet"), nullptr);
    EXPECT_EQ(s.Pos("Fridge/Magnet"), Vec2(10, 20));
}

} // namespace
