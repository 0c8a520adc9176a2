#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "support/vec_support.h"
#include "util/ImageExtensions.h"
#include "util/RectExt.h"
#include "util/TextExt.h"
#include "util/UiRectExtensions.h"

using namespace Talvero;
using Platform::Rect;
using Platform::Vec2;

namespace {
using TestSupport::ExpectNear;

struct UiFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so scene objects do not have to be shared
    // between tests. As a member, the runtime exists before SetUp creates the canvas.
    Platform::Runtime rt{Platform::RuntimeOptions{"", {1280, 720}}};
    // A screen canvas scaled by 2 (reference 640 x 360): 640 x 360 UI units.
    Platform::SceneObject* canvas = nullptr;
    void SetUp() override {
        canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::CanvasScaler>().SetReferenceResolution({640, 360});
        canvas->AddComponent<Platform::Canvas>();
    }
    // The size is stored as the size delta, which equals the real size only while both anchors lie
    // on the same point. Once a test spreads the anchors, the same value counts relative to the
    // parent's size.
    Platform::UiRect& Make(const char* name, Platform::SceneObject* parent, Vec2 size, Vec2 pos = {}) {
        auto* o = Platform::SceneObject::Create(name, parent);
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        return o->Rect();
    }
};
} // namespace

TEST_F(UiFixture, SetSizeKeepsThePivotPointFixed) {
    // The edges follow from the pivot: the lower edge is the position minus pivot times size. For
    // pivot 0.5 and width 120 that is -60, and the upper edge is 60. For pivot 1 the whole growth
    // of 20 goes to the left edge, from -100 to -120.
    struct Case {
        Vec2 pivot;
        Vec2 expectedOffsetMin, expectedOffsetMax;
    };
    // From 100 x 50 to 120 x 50 at position (0, 0).
    const Case cases[] = {
        {{0.5f, 0.5f}, {-60, -25}, {60, 25}}, // both edges move by 10
        {{0, 0}, {0, 0}, {120, 50}},          // only the right edge moves
        {{1, 0.5f}, {-120, -25}, {0, 25}},    // only the left edge moves
    };
    for (const auto& c : cases) {
        // This local rt is a rectangle and hides the fixture's runtime of the same name, as in
        // several tests below.
        auto& rt = Make("R", canvas, {100, 50});
        rt.SetPivot(c.pivot);
        Vec2 before = rt.AnchoredPosition();
        UiRectExtensions::SetSize(rt, {120, 50});
        ExpectNear(rt.Size(), {120, 50});
        ExpectNear(rt.OffsetMin(), c.expectedOffsetMin);
        ExpectNear(rt.OffsetMax(), c.expectedOffsetMax);
        ExpectNear(rt.AnchoredPosition(), before);
    }
}

TEST_F(UiFixture, SetSizeWorksOnStretchedRectangles) {
    auto& parent = Make("P", canvas, {200, 100});
    auto& rt = Make("R", parent.Owner(), {-20, -20});
    rt.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, the delta is added to the parent's size: 200 - 20
    // = 180 and 100 - 20 = 80.
    ExpectNear(rt.Size(), {180, 80});
    // A width of 100 now needs a delta of 100 - 200 = -100. Writing 100 straight into the delta
    // would give a width of 300.
    UiRectExtensions::SetWidth(rt, 100);
    ExpectNear(rt.Size(), {100, 80});
    UiRectExtensions::SetHeight(rt, 10);
    ExpectNear(rt.Size(), {100, 10});
}

TEST_F(UiFixture, SetMaxSizeShrinksOnlyWhenTooLarge) {
    struct Case {
        Vec2 size;
        float max;
        Vec2 expected;
    };
    // The longer side is brought down to the limit and the other keeps its ratio: 400 x 200 with
    // limit 100 is scaled by 0.25 to 100 x 50, and 50 x 300 with limit 150 by 0.5. Smaller
    // rectangles are not enlarged.
    const Case cases[] = {{{400, 200}, 100, {100, 50}},
                          {{80, 40}, 100, {80, 40}},
                          {{50, 300}, 150, {25, 150}},
                          {{100, 100}, 100, {100, 100}}};
    for (const auto& c : cases) {
        auto& rt = Make("R", canvas, c.size);
        UiRectExtensions::SetMaxSize(rt, c.max);
        ExpectNear(rt.Size(), c.expected);
    }
}

TEST_F(UiFixture, RotationReadsWholeDegreesHalvesToEven) {
    struct Case {
        float set, read;
    };
    // A half goes to the even neighbour, so 44.5 reads 44 but 45.5 reads 46. Angles read back
    // within one turn: -10 becomes 350 and 370 becomes 10.
    const Case cases[] = {{44.5f, 44}, {45.5f, 46}, {44.4f, 44}, {-10, 350}, {370, 10}, {0, 0}};
    for (const auto& c : cases) {
        auto& rt = Make("R", canvas, {10, 10});
        UiRectExtensions::SetRotation(rt, c.set);
        EXPECT_FLOAT_EQ(UiRectExtensions::Rotation(rt), c.read) << c.set;
    }
}

TEST_F(UiFixture, SizeRoundsToTwoDecimalsHalvesToEven) {
    struct Case {
        Vec2 size, rounded;
    };
    // The values 10.125, 20.375 and 0.625 are exact in binary and so are true ties. In hundredths,
    // 1012.5 goes down to 1012 and 2037.5 up to 2038, both even.
    const Case cases[] = {{{10.125f, 20.375f}, {10.12f, 20.38f}}, {{0.625f, 3.14159f}, {0.62f, 3.14f}}};
    for (const auto& c : cases) {
        auto& rt = Make("R", canvas, c.size);
        Vec2 r = UiRectExtensions::Size(rt, true);
        EXPECT_FLOAT_EQ(r.x, c.rounded.x);
        EXPECT_FLOAT_EQ(r.y, c.rounded.y);
        ExpectNear(UiRectExtensions::Size(rt, false), c.size, 0);
    }
}

TEST_F(UiFixture, RootRelativeRectangleSumsAncestorsBelowTheRoot) {
    canvas->Rect().SetAnchoredPosition({1000, 1000}); // the root's own position never counts
    auto& a = Make("A", canvas, {300, 300}, {10, 20});
    auto& b = Make("B", a.Owner(), {100, 100}, {5, -5});
    auto& c = Make("C", b.Owner(), {30, 40}, {1, 2});
    // The sums are 10 + 5 + 1 = 16 and 20 - 5 + 2 = 17, with the canvas's 1000 left out.
    Rect r = UiRectExtensions::RectAgainstRoot(c);
    EXPECT_FLOAT_EQ(r.x, 16);
    EXPECT_FLOAT_EQ(r.y, 17);
    EXPECT_FLOAT_EQ(r.width, 30);
    EXPECT_FLOAT_EQ(r.height, 40);
    Rect w = UiRectExtensions::RectWorldPos(c);
    // Screen centre (640, 360) plus 2 x (16, 17) pixels.
    EXPECT_NEAR(w.x, 672, 1e-3);
    EXPECT_NEAR(w.y, 394, 1e-3);
    // Only the position is turned into pixels; the width stays 30 UI units rather than 60.
    EXPECT_FLOAT_EQ(w.width, 30);
}

TEST_F(UiFixture, ScreenHalfSizeAndScreenDeltasInUiUnits) {
    auto& rt = Make("R", canvas, {40, 20});
    ExpectNear(UiRectExtensions::CenterRootPoint(rt), {320, 180});
    // Screen pixels are divided by the canvas scale of 2, so (10, -4) becomes (5, -2).
    ExpectNear(UiRectExtensions::GetScaledPos(rt, {10, -4}), {5, -2});
    UiRectExtensions::SetScaledPos(rt, {10, -4});
    ExpectNear(UiRectExtensions::Pos(rt), {5, -2});
    // m = -1: the lower-left edge on the screen's lower-left edge, plus the offset.
    ExpectNear(UiRectExtensions::AnchoredPosFromRoot(rt, {-1, -1}, {3, 4}), {3 - 320 + 20, 4 - 180 + 10});
    // Each factor multiplies the rectangle's own size: 0.5 x 40 = 20 and 2 x 20 = 40.
    ExpectNear(UiRectExtensions::AnchorFromSize(rt, {0.5f, 2}), {20, 40});
}

TEST_F(UiFixture, OutOfScreenChecks) {
    // Half screen: 320 x 180 UI units; the rectangle is 40 x 20.
    struct Case {
        Vec2 pos;
        Vec2 offset;
        bool outOfHeight, outOfWidth;
    };
    // A rectangle is out as soon as one edge passes the screen's edge. At y = 170 the top is 170 +
    // 10 = 180, just inside, and at 171 it is out. With the offset, 160 + 11 + 10 = 181 is out as
    // well. For the width, 300 + 20 = 320 still fits.
    const Case cases[] = {
        {{0, 0}, {0, 0}, false, false},
        {{0, 170}, {0, 0}, false, false}, // top edge exactly on the screen's edge
        {{0, 171}, {0, 0}, true, false},
        {{0, -171}, {0, 0}, true, false},
        {{0, 160}, {0, 11}, true, false}, // the offset counts
        {{300, 0}, {0, 0}, false, false},
        {{301, 0}, {0, 0}, false, true},
        {{-301, 0}, {0, 0}, false, true},
    };
    for (const auto& c : cases) {
        auto& rt = Make("R", canvas, {40, 20}, c.pos);
        EXPECT_EQ(UiRectExtensions::IsOutOfHeight(rt, c.offset), c.outOfHeight) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(UiRectExtensions::IsOutOfWidth(rt), c.outOfWidth) << c.pos.x << "," << c.pos.y;
    }
    // The width check includes the ancestors below the root.
    auto& holder = Make("H", canvas, {10, 10}, {200, 0});
    // The sum 200 + 101 + 20 = 321 passes 320, while the inner position alone would reach only
    // 121.
    auto& inner = Make("I", holder.Owner(), {40, 20}, {101, 0});
    EXPECT_TRUE(UiRectExtensions::IsOutOfWidth(inner));
}

TEST_F(UiFixture, PositionScaleAndArrays) {
    auto& rt = Make("R", canvas, {10, 10});
    UiRectExtensions::SetPos(rt, std::vector<float>{3, 4});
    UiRectExtensions::SetX(rt, 7);
    UiRectExtensions::AddPosX(rt, 1);
    UiRectExtensions::AddPos(rt, {1, 1});
    // The x value goes 3, 7, 8, 9; the y value goes from 4 to 5 in the last step only.
    ExpectNear(UiRectExtensions::Pos(rt), {9, 5});
    UiRectExtensions::SetScale(rt, std::vector<float>{2, 3});
    // Two values set x and y, and z ends up 0.
    EXPECT_EQ(rt.LocalScale(), (Platform::Vec3{2, 3, 0}));
    ExpectNear(UiRectExtensions::Scale(rt), {2, 3});
}

TEST(RectExtTest, CentreBasedOverlapCountsTouching) {
    struct Case {
        Rect a, b;
        bool expected;
    };
    // Here x and y are the centre, so two boxes meet when the centres are no further apart than
    // half the summed sizes on both axes. The box at 7 needs a distance of at most (10 + 2) / 2 =
    // 6 and misses, though it would overlap if x and y were corners. The one at 5.5 meets.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true},      // edges touch
        {{0, 0, 10, 10}, {10.01f, 0, 10, 10}, false}, // just apart
        {{0, 0, 10, 10}, {-10, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, true},
        {{0, 0, 10, 10}, {0, -10.01f, 10, 10}, false},
        {{0, 0, 10, 10}, {7, 7, 2, 2}, false},
        {{0, 0, 10, 10}, {5.5f, 5.5f, 2, 2}, true},
        {{0, 0, 100, 100}, {0, 0, 1, 1}, true}, // one inside the other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectExt::Intersects(c.a, c.b), c.expected) << c.b.x << "," << c.b.y;
        // The test is repeated with the arguments swapped because the result must not depend on
        // their order.
        EXPECT_EQ(RectExt::Intersects(c.b, c.a), c.expected) << c.b.x << "," << c.b.y;
    }
}

TEST_F(UiFixture, ImageAndTextColoursFromArrays) {
    auto* o = Platform::SceneObject::Create("Img", canvas);
    auto& img = o->AddComponent<Platform::Image>();
    img.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    // A short array changes only the channels it has: red becomes 0.5 and the other three keep
    // their values.
    ImageExtensions::SetColor(img, std::vector<float>{0.5f});
    EXPECT_EQ(img.GetColor(), (Platform::Color{0.5f, 0.2f, 0.3f, 0.4f}));
    ImageExtensions::SetAlpha(img, 0.9f);
    EXPECT_EQ(img.GetColor(), (Platform::Color{0.5f, 0.2f, 0.3f, 0.9f}));
    EXPECT_FLOAT_EQ(ImageExtensions::Alpha(img), 0.9f);

    // The capture starts after the earlier calls, so the line count below belongs to the next
    // SetColor alone.
    Platform::LogCapture log;
    // The first four values are applied. Index 4 is reported once, and the sixth value adds no
    // second error.
    ImageExtensions::SetColor(img, std::vector<float>{1, 0, 1, 0.5f, 7, 8});
    EXPECT_EQ(img.GetColor(), (Platform::Color{1, 0, 1, 0.5f}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Invalid Color index(4)!");
    EXPECT_EQ(log.Lines()[0].level, Platform::LogLevel::Error);

    auto& text = Platform::SceneObject::Create("Txt", canvas)->AddComponent<Platform::Text>();
    TextExt::SetColor(text, std::vector<float>{0.25f, 0.5f});
    EXPECT_EQ(text.GetColor(), (Platform::Color{0.25f, 0.5f, 1, 1}));
    TextExt::SetAlpha(text, 0);
    EXPECT_FLOAT_EQ(TextExt::Alpha(text), 0);
}

TEST_F(UiFixture, ImageMaxSizeStartsFromTheNativeSize) {
    auto* sprite = rt.GetResources().AddSprite("test/wide", 400, 200);
    auto& img = Platform::SceneObject::Create("Img", canvas)->AddComponent<Platform::Image>();
    img.SetSprite(sprite);
    // This size is already under the limit, so a helper starting from it would leave 10 x 10.
    // Starting from the sprite's 400 x 200 gives 100 x 50.
    img.Rect().SetSizeDelta({10, 10});
    ImageExtensions::SetMaxSize(img, 100);
    ExpectNear(img.Rect().Size(), {100, 50});
    ImageExtensions::SetPos(img, {4, 5});
    ExpectNear(img.Rect().AnchoredPosition(), {4, 5});
}
