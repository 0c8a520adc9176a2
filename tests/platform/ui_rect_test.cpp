/*
 * Checks how anchors, pivots, offsets, rotation, scale and a canvas scaler turn into positions on
 * the screen. The tests create scene objects, set their rectangles, and compare what these report
 * with points worked out by hand. An object without a parent is placed from the screen's centre, y
 * grows upwards, and of the world corners 0 is the lower left and 2 the upper right.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"
#include "support/vec_support.h"

using namespace Platform;

namespace {
using TestSupport::ExpectNear;

// A new fixture is built for each test, so object names can repeat. Its screen's centre is (640,
// 360).
struct RectFixture : ::testing::Test {
    Runtime rt{RuntimeOptions{"", {1280, 720}}};
};
} // namespace

TEST_F(RectFixture, CentredTopObjectSitsAtScreenCentrePlusOffset) {
    auto* a = SceneObject::Create("A");
    a->Rect().SetAnchoredPosition({100, 50});
    a->Rect().SetSizeDelta({200, 100});
    ExpectNear(a->Rect().WorldPosition(), {740, 410});
    Vec2 c[4];
    a->Rect().WorldCorners(c);
    ExpectNear(c[0], {640, 360});
    ExpectNear(c[2], {840, 460});
}

TEST_F(RectFixture, StretchedChildFollowsParentWithOffsets) {
    auto* a = SceneObject::Create("A");
    a->Rect().SetAnchoredPosition({100, 50});
    a->Rect().SetSizeDelta({200, 100});
    auto* b = SceneObject::Create("B", a);
    // With anchors on opposite corners the size delta adds to the parent's size: 200 - 20 by 100 -
    // 20. The pivot at the lower left puts the whole difference on the upper right, hence the
    // offsets 0 and -20.
    b->Rect().SetAnchors({0, 0}, {1, 1});
    b->Rect().SetPivot({0, 0});
    b->Rect().SetSizeDelta({-20, -20});
    ExpectNear(b->Rect().Size(), {180, 80});
    ExpectNear(b->Rect().OffsetMin(), {0, 0});
    ExpectNear(b->Rect().OffsetMax(), {-20, -20});
    Vec2 c[4];
    b->Rect().WorldCorners(c);
    ExpectNear(c[0], {640, 360});
    ExpectNear(c[2], {820, 440});

    // Moving the lower-left offset keeps the upper-right edge where it was.
    b->Rect().SetOffsetMin({10, 5});
    b->Rect().WorldCorners(c);
    ExpectNear(c[0], {650, 365});
    ExpectNear(c[2], {820, 440});
}

TEST_F(RectFixture, PivotAndAnchorPlacement) {
    // The anchor picks a point of the parent, the pivot the point of the child laid on it, and pos
    // shifts it. In the last case the parent's upper left (440, 460) plus (5, -5) is (445, 455);
    // the child hangs 20 below, at 435.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos;
        Vec2 expectedLowerLeft;
    };
    // Parent: 400 x 200 centred on the screen (lower-left at 440, 260); child 50 x 20.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {440, 260}},
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {790, 440}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -10}, {625, 340}},
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {445, 435}},
    };
    auto* parent = SceneObject::Create("P");
    parent->Rect().SetSizeDelta({400, 200});
    for (const auto& c : cases) {
        auto* child = SceneObject::Create("C", parent);
        child->Rect().SetAnchors(c.anchorMin, c.anchorMax);
        child->Rect().SetPivot(c.pivot);
        child->Rect().SetSizeDelta({50, 20});
        child->Rect().SetAnchoredPosition(c.pos);
        Vec2 corners[4];
        child->Rect().WorldCorners(corners);
        ExpectNear(corners[0], c.expectedLowerLeft);
        EXPECT_TRUE(child->Rect().ContainsScreenPoint(c.expectedLowerLeft + Vec2(1, 1)));
    }
}

TEST_F(RectFixture, NestedRotationAndScaleAndBothFormsOfSetParent) {
    auto* p = SceneObject::Create("P");
    p->Rect().SetRotationZ(90);
    p->Rect().SetLocalScale({2, 2, 1});
    auto* c = SceneObject::Create("C", p);
    c->Rect().SetAnchoredPosition({10, 0});
    // The parent's scale makes 10 into 20 and its quarter turn points that upwards: 360 + 20.
    ExpectNear(c->Rect().WorldPosition(), {640, 380});
    EXPECT_NEAR(c->Rect().WorldRotationZ(), 90, 1e-3);
    ExpectNear(c->Rect().LossyScale(), {2, 2});

    // With true the world placement stays, so the local values take over what the parent
    // contributed.
    c->SetParent(nullptr, true);
    EXPECT_EQ(c->Parent(), nullptr);
    ExpectNear(c->Rect().WorldPosition(), {640, 380});
    ExpectNear(c->Rect().AnchoredPosition(), {0, 20});
    EXPECT_NEAR(c->Rect().RotationZ(), 90, 1e-3);
    ExpectNear({c->Rect().LocalScale().x, c->Rect().LocalScale().y}, {2, 2});

    auto* d = SceneObject::Create("D", p);
    d->Rect().SetAnchoredPosition({10, 0});
    // With false the local values stay, so the object moves: (10, 0) now counts from the screen's
    // centre.
    d->SetParent(nullptr, false);
    ExpectNear(d->Rect().AnchoredPosition(), {10, 0});
    ExpectNear(d->Rect().WorldPosition(), {650, 360});

    // And back under the rotated parent, keeping the world placement.
    d->SetParent(p, true);
    ExpectNear(d->Rect().WorldPosition(), {650, 360});
    EXPECT_NEAR(d->Rect().WorldRotationZ(), 0, 1e-3);
}

TEST_F(RectFixture, RectangleScaledToNothingContainsNoPoint) {
    auto* a = SceneObject::Create("A");
    a->Rect().SetLocalScale({0, 1, 1});
    // A scale of 0 has no inverse to map a point back with. Even the centre, onto which the
    // rectangle collapses, must miss.
    EXPECT_FALSE(a->Rect().ContainsScreenPoint({640, 360}));
    EXPECT_FALSE(a->Rect().ContainsScreenPoint({0, 0}));
}

TEST_F(RectFixture, EulerAngleReadsBackInFullCircle) {
    auto* a = SceneObject::Create("A");
    a->Rect().SetRotationZ(-10);
    EXPECT_NEAR(a->Rect().LocalEulerZ(), 350, 1e-3);
    a->Rect().SetRotationZ(370);
    EXPECT_NEAR(a->Rect().LocalEulerZ(), 10, 1e-3);
}

TEST_F(RectFixture, CanvasScalerModes) {
    struct Case {
        ScreenMatchMode mode;
        float match;
        Vec2 screen;
        float factor;
    };
    // At 1280 x 1024 the width gives 0.667 and the height 0.948. A match of 0.5 takes their
    // geometric mean, about 0.795; Expand takes the smaller, Shrink the larger.
    const Case cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0, {1280, 720}, 1280.0f / 1920},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {1280, 1024}, 1024.0f / 1080},
        {ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {1280, 1024},
         std::sqrt((1280.0f / 1920) * (1024.0f / 1080))},
        {ScreenMatchMode::Expand, 0, {1280, 1024}, 1280.0f / 1920},
        {ScreenMatchMode::Shrink, 0, {1280, 1024}, 1024.0f / 1080},
    };
    for (const auto& c : cases) {
        // The objects below are not handed a runtime; the expected sizes hold only if they use
        // this one, not the fixture's.
        Runtime local{RuntimeOptions{"", c.screen}};
        auto* root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto& scaler = root->AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1920, 1080});
        scaler.SetMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(root->GetComponent<Canvas>()->ScaleFactor(), c.factor, 1e-4);
        ExpectNear(root->Rect().Size(), c.screen / c.factor, 1e-2f);

        // A child pinned to the upper-right corner touches the screen's corner.
        auto* corner = SceneObject::Create("Corner", root);
        corner->Rect().SetAnchors({1, 1}, {1, 1});
        corner->Rect().SetPivot({1, 1});
        Vec2 w[4];
        corner->Rect().WorldCorners(w);
        ExpectNear(w[2], c.screen, 1e-2f);
    }
}
