/*
 * Drags objects with an injected finger on a scene built in code and checks where they end up:
 * position, parent, sibling order, busy mark and broadcast event ids. Objects and component fields
 * are set up first, then Start runs, then the finger moves, one frame per step, so the tests can
 * also tell time in frames. Plain draggables come first, then DropScene for drops that succeed or
 * glide home, then RubScene for counted strokes. Positions are read under the current parent, so a
 * change of parent changes the numbers even where the object stays put on screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "interaction/interaction_support.h"
#include "platform/Graphics.h"
#include "platform/UiRect.h"
#include "pretend/PtdCollisionController.h"
#include "pretend/components/PtdDragDrop.h"
#include "pretend/components/PtdDragStay.h"
#include "pretend/components/PtdDraggable.h"
#include "tween/TweenComponents.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// The tolerance absorbs float rounding from the division by the canvas scale and from tweens. Each
// axis is checked on its own, so a failure names the one that is off.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Both events carry the object's own id as sender. The reference is returned so that a test can
// set further fields before it calls Start.
PtdDraggable& Draggable(PlayScene& s, PtdObject& obj) {
    auto& d = s.Add<PtdDraggable>(obj);
    d.m_hasBeginEv = true;
    d.m_beginEv = BaseSenderEv(obj.ObjectId(), "ev_drag_begin");
    d.m_hasEndEv = true;
    d.m_endEv = BaseSenderEv(obj.ObjectId(), "ev_drag_end");
    return d;
}

} // namespace

struct MoveCase {
    const char* name;
    float scale;
    bool parentRemains;
    bool siblingRemains;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class DragMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DragMove, TheObjectFollowsTheFingerInUiUnits) {
    const MoveCase& c = GetParam();
    PlayScene s(c.scale);
    Broadcasts sent;
    PtdObject& shelf = s.Obj("Shelf", {-200, 0}, {300, 300});
    PtdObject& good = s.Obj("Good", {20, 10}, {80, 80}, shelf.Owner());
    // A younger sibling, so that the first and the last place under the shelf differ: Good starts
    // at index 0 and the last index is 1.
    s.Obj("Later", {-100, -100}, {40, 40}, shelf.Owner());
    PtdDraggable& drag = Draggable(s, good);
    drag.m_parentRemains = c.parentRemains;
    drag.m_siblingRemains = c.siblingRemains;
    s.Start();
    ASSERT_EQ(good.Parent(), &shelf);

    // Grabbed off its centre: it keeps that offset to the finger, from the press on.
    s.Drag(PlayScene::ScreenOf(good) + Vec2(15, -10), {100, 60}, false);
    EXPECT_TRUE(good.IsInAction());
    EXPECT_TRUE(drag.HasDragged());
    const Vec2 moved = Vec2(100, 60) / c.scale;
    // Outside the shelf the good's start is (-200, 0) + (20, 10) = (-180, 10). On the canvas of
    // scale 2 the 100 x 60 pixels are 50 x 30 units, so it ends at (-130, 40); at scale 1 it ends
    // at (-80, 70).
    const Vec2 expected = (c.parentRemains ? Vec2(20, 10) : Vec2(-180, 10)) + moved;
    ExpectNear(PlayScene::PosOf(good), expected);
    s.Release();
    EXPECT_FALSE(good.IsInAction());

    if (c.parentRemains) {
        EXPECT_EQ(good.Parent(), &shelf);
        EXPECT_EQ(good.Owner()->Parent(), shelf.Owner());
    } else {
        // Taken out to the main root where it was on screen.
        EXPECT_EQ(good.Parent(), nullptr);
        EXPECT_EQ(good.Owner()->Parent(), s.main);
    }
    ExpectNear(PlayScene::PosOf(good), expected);
    const int last = static_cast<int>(good.Owner()->Parent()->ChildCount()) - 1;
    // Index 0 is the place the good was created in. Without m_siblingRemains it must come last
    // among the children of whichever parent it ended under, the shelf or the main root.
    EXPECT_EQ(good.Owner()->SiblingIndex(), c.siblingRemains ? 0 : last);
    // Compares the whole list, so a doubled event, a wrong order or a stray third id fails as
    // well.
    EXPECT_EQ(sent.Ids(), (Strings{"ev_drag_begin", "ev_drag_end"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DragMove,
                         ::testing::Values(MoveCase{"OutToTheMainRoot", 1, false, false},
                                           MoveCase{"OnAHalfScaleCanvas", 2, false, false},
                                           MoveCase{"KeepsItsParent", 1, true, false},
                                           MoveCase{"KeepsItsParentAndOrder", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    bool inactive;
    bool busy;
};
void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.name;
}

class IgnoredDrag : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredDrag, LeavesTheObjectAndTellsNobody) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& good = s.Obj("Good", {0, 0}, {80, 80});
    Draggable(s, good).m_isInactive = GetParam().inactive;
    s.Start();
    // The busy mark goes on before the press, so the drag has to be refused at its beginning
    // rather than broken off.
    good.SetIsInAction(GetParam().busy);

    s.Drag(PlayScene::ScreenOf(good), {100, 0});
    EXPECT_EQ(PlayScene::PosOf(good), Vec2(0, 0));
    EXPECT_TRUE(sent.Ids().empty());
    // No drop was handed on either.
    EXPECT_TRUE(s.controller->GetController<PtdCollisionController>()->OpenTasks().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredDrag,
                         ::testing::Values(IgnoredCase{"Inactive", true, false},
                                           IgnoredCase{"Busy", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    Vec2 size;
    Vec2 offset;
    Vec2 expected;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class InnerLimit : public ::testing::TestWithParam<LimitCase> {};

// The limit area is 200 x 100: the dragged rectangle must cover -100..100 by -50..50.
TEST_P(InnerLimit, TheDraggedRectangleKeepsCoveringTheArea) {
    PlayScene s;
    PtdObject& map = s.Obj("Map", {0, 0}, GetParam().size);
    // The window stands at (300, 200), yet the expected limits lie around the map's own start at
    // (0, 0): the size of the area counts here, not its place.
    Platform::SceneObject* window = s.Area("Window", {300, 200}, {200, 100}, s.main);
    Draggable(s, map).m_innerLimitArea = &window->Rect();
    s.Start();

    s.Drag(PlayScene::ScreenOf(map), GetParam().offset);
    EXPECT_EQ(PlayScene::PosOf(map), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InnerLimit,
                         ::testing::Values(LimitCase{"WithinBounds", {400, 300}, {60, -40}, {60, -40}},
                                           LimitCase{"NoGapAtTheLeft", {400, 300}, {300, 0}, {100, 0}},
                                           LimitCase{"NoGapAtTheRight", {400, 300}, {-300, 0}, {-100, 0}},
                                           LimitCase{"NoGapAtTheBottom", {400, 300}, {0, 300}, {0, 100}},
                                           LimitCase{"NoGapAtTheTop", {400, 300}, {0, -300}, {0, -100}},
                                           // Smaller than the area: it ends on the right and bottom edges.
                                           LimitCase{"SmallerThanTheArea", {100, 50}, {70, 70}, {50, -25}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TapAreaCase {
    const char* name;
    // Zero: no reference image.
    Vec2 picture;
    Vec2 expected;
};
void PrintTo(const TapAreaCase& c, std::ostream* os) {
    *os << c.name;
}

class TapArea : public ::testing::TestWithParam<TapAreaCase> {};

TEST_P(TapArea, IsAtLeast50By50AndTakesTheTouch) {
    PlayScene s;
    PtdObject& good = s.Obj("Good", {0, 0}, {10, 10});
    // Neither the good's own image nor the picture takes touches, so a drag that works can only
    // have come in through Hit.
    good.Owner()->GetComponent<Platform::Image>()->SetRaycastTarget(false);
    Platform::SceneObject* picture = s.Area("Picture", {0, 0}, GetParam().picture, good.Owner());
    picture->AddComponent<Platform::Image>().SetRaycastTarget(false);
    Platform::SceneObject* hit = s.Area("Hit", {0, 0}, {1, 1}, good.Owner());
    hit->AddComponent<Platform::Image>();
    PtdDraggable& drag = Draggable(s, good);
    // The reference gives the size and the target receives it. The case with a zero picture passes
    // null instead, and Hit must then keep its 1 x 1.
    drag.m_tapArea.m_reference =
        GetParam().picture == Vec2() ? nullptr : picture->GetComponent<Platform::Image>();
    drag.m_tapArea.m_target = hit->GetComponent<Platform::Image>();
    s.Start();

    // Checked right after Start, before the finger touches anything. Each dimension is raised to
    // 50 by itself: 80 x 20 becomes 80 x 50.
    EXPECT_EQ(hit->Rect().Size(), GetParam().expected);
    // An area left at 1 x 1 reaches half a unit from the centre, so the press below would miss it.
    // The raised area reaches 25, and a picture 30 wide only 15.
    if (GetParam().expected.x < 50) return;
    // 22 units right of the centre: outside a small picture, inside the touch area.
    s.Drag(PlayScene::ScreenOf(good) + Vec2(22, 0), {0, 100});
    EXPECT_EQ(PlayScene::PosOf(good), Vec2(0, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, TapArea,
                         ::testing::Values(TapAreaCase{"RaisedToTheMinimum", {30, 20}, {50, 50}},
                                           TapAreaCase{"RaisedInOneDimension", {80, 20}, {80, 50}},
                                           TapAreaCase{"LargeEnough", {120, 90}, {120, 90}},
                                           TapAreaCase{"NoReference", {0, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A good on a shelf and a basket to drop it into (100 x 100 at (300, 0)).
struct DropScene {
    // The order of the members matters: each initializer uses members declared above it, and sent
    // is destroyed before the scene it listens to.
    PlayScene s;
    Broadcasts sent;
    PtdObject& shelf = s.Obj("Shelf", {-200, 0}, {300, 300});
    PtdObject& good = s.Obj("Good", {20, 10}, {80, 80}, shelf.Owner());
    Platform::SceneObject* basket = s.Area("Basket", {300, 0}, {100, 100}, s.main);
    PtdDragDrop& drop = s.Add<PtdDragDrop>(good);

    DropScene() {
        drop.m_dropTarget = &basket->Rect();
        drop.m_snapBackDuration = 0.5f;
        drop.m_hasSuccessDropEv = true;
        drop.m_successDropEv = BaseSenderEv("good", "ev_dropped");
        drop.m_hasBeginEv = true;
        drop.m_beginEv = BaseSenderEv("good", "ev_drag_begin");
    }
    // Drags the good so that its centre ends at pos under the main root.
    void DragTo(Vec2 pos) { s.Drag(PlayScene::ScreenOf(good), pos - Vec2(-180, 10)); }
};

} // namespace

// The parameter is the distance between the centres of good and basket at the drop.
class DropOnTarget : public ::testing::TestWithParam<float> {};

TEST_P(DropOnTarget, JustTouchingTheTargetCountsAsSuccess) {
    DropScene d;
    d.s.Start();
    // The good is 80 wide, the basket 100: centres 90 apart touch.
    const float x = 300 - GetParam();
    d.DragTo({x, 0});
    const bool success = GetParam() <= 90;
    EXPECT_EQ(d.sent.Count("ev_dropped"), success ? 1 : 0);
    // A miss starts the glide home, and the good stays marked busy as long as that runs.
    EXPECT_EQ(d.drop.IsSnappingBack(), !success);
    EXPECT_EQ(d.good.IsInAction(), !success);
    if (success) {
        EXPECT_EQ(PlayScene::PosOf(d.good), Vec2(x, 0));
        // A success keeps the object out of its old parent.
        EXPECT_EQ(d.good.Parent(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DropOnTarget, ::testing::Values(90.0f, 91.0f),
                         [](const auto& info) { return info.param <= 90 ? "Touching" : "OneUnitApart"; });

TEST(DragDrop, OffTargetItGlidesBackUnderItsParentAndCannotBeDraggedMeanwhile) {
    DropScene d;
    d.s.Start();
    d.DragTo({-180, -190});
    EXPECT_EQ(d.sent.Count("ev_dropped"), 0);
    // Back with the shelf at once, still where it was dropped on screen.
    EXPECT_EQ(d.good.Parent(), &d.shelf);
    EXPECT_EQ(d.good.Owner()->Parent(), d.shelf.Owner());
    EXPECT_TRUE(d.good.IsInAction());
    // Dropped at (-180, -190) under the main root; less the shelf's (-200, 0) that is (20, -190),
    // with x already at its home value.
    EXPECT_EQ(PlayScene::PosOf(d.good), Vec2(20, -190));

    // A linear glide: a quarter second later it is half way back (the tween starts moving
    // on the frame after it was started).
    d.s.Frames(15);
    ExpectNear(PlayScene::PosOf(d.good), Vec2(20, -90));

    // A drag while it glides is ignored.
    d.s.Drag(PlayScene::ScreenOf(d.good), {100, 0});
    EXPECT_EQ(d.sent.Count("ev_drag_begin"), 1);
    // The ignored drag took six frames itself: press, lead, three moves and release. With the 15
    // before and these 15 that makes 36, enough for a glide of half a second, which is 30 frames.
    d.s.Frames(15);
    EXPECT_EQ(PlayScene::PosOf(d.good), Vec2(20, 10));
    EXPECT_FALSE(d.good.IsInAction());
    EXPECT_FALSE(d.drop.IsSnappingBack());

    // Once the glide has ended the good can be picked up again, so the count of begin events goes
    // from 1 to 2.
    d.s.Drag(PlayScene::ScreenOf(d.good), {100, 0});
    EXPECT_EQ(d.sent.Count("ev_drag_begin"), 2);
}

TEST(DragDrop, ASnapBackOnSuccessGlidesBackWithoutItsOldParent) {
    DropScene d;
    d.drop.m_snapBackOnSuccess = true;
    d.s.Start();
    d.DragTo({300, 0});
    EXPECT_EQ(d.sent.Count("ev_dropped"), 1);
    EXPECT_TRUE(d.drop.IsSnappingBack());
    // More than the 30 frames of the glide, so that its late start does not matter.
    d.s.Frames(40);
    EXPECT_EQ(d.good.Parent(), nullptr);
    EXPECT_EQ(d.good.Owner()->Parent(), d.s.main);
    // These are the numbers it had under the shelf, now counted from the main root, so on screen
    // it comes to rest 200 units right of where it began.
    EXPECT_EQ(PlayScene::PosOf(d.good), Vec2(20, 10));
    EXPECT_FALSE(d.good.IsInAction());
}

// The good's home on a portrait screen is elsewhere on the shelf; wherever the screen turns, a
// wrong drop glides the good back to the home of the screen's current shape.
TEST(DragDrop, AWrongDropGlidesToTheHomeOfTheCurrentScreenShape) {
    const Vec2 landscapeHome{20, 10};
    const Vec2 portraitHome{-60, 120};
    enum class Turn { BetweenDrags, MidDrag, MidGlide };
    for (Turn turn : {Turn::BetweenDrags, Turn::MidDrag, Turn::MidGlide}) {
        SCOPED_TRACE(static_cast<int>(turn));
        DropScene d;
        // Copies the landscape placement and changes only the position, so size and anchors stay
        // equal and a difference in the result can only come from the home.
        Platform::UiPlacement portrait = d.good.Owner()->Rect().Placement();
        portrait.anchoredPosition = portraitHome;
        d.good.Owner()->Rect().SetPortraitPlacement(portrait, Platform::ScreenLayout::Landscape);
        d.s.Start();

        // Both turns run on the same scene, which starts at 1280 x 720: first to portrait, then
        // back, with the good starting the second round from its portrait home.
        for (const Vec2 screen : {Vec2(720, 1280), Vec2(1280, 720)}) {
            const Vec2 home = screen.y > screen.x ? portraitHome : landscapeHome;
            if (turn == Turn::BetweenDrags) {
                d.s.rt.SetScreenSize(screen);
                d.DragTo({-180, -190});
            } else if (turn == Turn::MidDrag) {
                // The turn comes while the finger is down, so the home has to be picked at the
                // release or later, not at the press.
                d.s.Drag(PlayScene::ScreenOf(d.good), {0, -200}, false);
                d.s.rt.SetScreenSize(screen);
                d.s.Release();
            } else {
                d.DragTo({-180, -190});
                // Half way through the glide, so a glide already running must change its goal.
                d.s.Frames(15);
                d.s.rt.SetScreenSize(screen);
            }
            d.s.Frames(40);
            EXPECT_EQ(d.sent.Count("ev_dropped"), 0);
            EXPECT_EQ(d.good.Owner()->Parent(), d.shelf.Owner());
            ExpectNear(PlayScene::PosOf(d.good), home);
            EXPECT_FALSE(d.drop.IsSnappingBack());
        }
    }
}

namespace {

// A sponge to rub over a pan whose reaction tween lasts 0.2 s.
struct RubScene {
    PlayScene s;
    Broadcasts sent;
    PtdObject& pan = s.Obj("Pan", {0, 0}, {200, 200});
    PtdObject& sponge = s.Obj("Sponge", {-400, 0}, {80, 80});
    PtdDragStay& stay = s.Add<PtdDragStay>(sponge);

    RubScene() {
        auto& tween = pan.Owner()->AddComponent<TweenScale>();
        // The same id is given to the sponge's m_onCollidingTweenId below; it ties the strokes to
        // this tween.
        tween.m_tweenData.m_id = "tw_sizzle";
        tween.m_type = TargetType::UiRect;
        tween.m_scaleData = {ScaleData({1.2f, 1.2f}, 0.2f)};
        stay.m_target = &pan;
        stay.m_onCollidingTweenId = "tw_sizzle";
        stay.m_maxCount = 3;
        stay.m_hasCounterEv = true;
        stay.m_onIncrementedEv = BaseSenderEv("sponge", "ev_stroke");
        stay.m_hasExceedMaxEv = true;
        stay.m_onExceedMaxEv = BaseSenderEv("sponge", "ev_clean");
    }
    // Small strokes to and fro, one per frame.
    void Rub(int frames) {
        // Each move of 4 pixels fits in one finger step and so takes one frame. After an even
        // number of frames the sponge is back where it was.
        for (int i = 0; i < frames; ++i)
            s.MoveFinger({i % 2 ? -4.0f : 4.0f, 0});
    }
};

} // namespace

TEST(DragStay, CountsOneStrokePerReactionUpToTheMaximum) {
    RubScene r;
    r.s.Start();
    // Onto the pan; the finger stays down.
    r.s.Drag(PlayScene::ScreenOf(r.sponge), {400, 0}, false);
    EXPECT_EQ(r.stay.Counter(), 1);
    // While the pan's reaction plays, rubbing does not count.
    r.Rub(6);
    EXPECT_EQ(r.stay.Counter(), 1);
    // The reaction lasts 12 frames. The six before fall within it; with these ten it has run out,
    // and one more stroke counts.
    r.Rub(10);
    EXPECT_EQ(r.stay.Counter(), 2);
    // A full second has room for several more reactions, yet the counter stops at m_maxCount.
    r.Rub(60);
    EXPECT_EQ(r.stay.Counter(), 3);
    // The exceed event comes with the third stroke.
    EXPECT_EQ(r.sent.Ids(), (Strings{"ev_stroke", "ev_stroke", "ev_stroke", "ev_clean"}));
    r.s.Release();
}

TEST(DragStay, RubbingBesideTheTargetCountsNothing) {
    RubScene r;
    r.s.Start();
    // The sponge ends at x = -200 with its right edge at -160, while the pan begins at -100.
    // Strokes of 4 units cannot close a gap of 60.
    r.s.Drag(PlayScene::ScreenOf(r.sponge), {200, 0}, false);
    r.Rub(30);
    EXPECT_EQ(r.stay.Counter(), 0);
    EXPECT_TRUE(r.sent.Ids().empty());
    r.s.Release();
}
