#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/UiRect.h"
#include "pretend/PtdGroundController.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "scenecontrol_support.h"

using namespace Talvero;
using namespace SceneControlTest;
using Platform::Vec2;

namespace {

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// A scene with a ground and one falling box; the ground's own rectangle is its area.
struct Drop {
    Scene s;
    PtdObject* box;
    PtdGravityable* g;
    PtdObject* floor = nullptr;

    Drop(Vec2 boxPos, Vec2 floorPos, Vec2 floorSize, bool withFloor = true) {
        box = &s.Obj("Box", boxPos);
        g = &box->Owner()->AddComponent<PtdGravityable>();
        if (withFloor) {
            floor = &s.Obj("Floor", floorPos, floorSize);
            floor->Owner()->AddComponent<PtdGroundable>().m_groundArea = &floor->Rect();
        }
        s.Start();
    }
    void Release() { s.controller->ProcessComponentInteraction(*box); }
    Vec2 Pos() const { return box->RootTransform()->AnchoredPosition(); }
    // Frames until the box comes to rest (at most limit); the number of frames taken.
    int Settle(float dt, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            s.Frame(dt);
            if (!box->IsInAction()) return i;
        }
        return -1;
    }
};

} // namespace

// The gravity step is added once per frame: at 30 frames per second a fall gains speed half as
// fast per second as at 60, lands later in time and at a lower speed.
TEST(Gravity, DropInMidAirFallsFasterPerSecondAtHigherFrameRates) {
    struct Case {
        int fps;
        float speedAfterFifthOfSecond;
        float fallenAfterFifthOfSecond;
        int landingFrame;
        float landingSpeed;
        float landingY;
    };
    // Box bottom at 200, ground top at -230: the fall is 430 units.
    const Case cases[] = {{60, 840, 102, 27, 1740, -182}, {30, 480, 66, 19, 1260, -206}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        const float dt = 1.0f / c.fps;
        Drop d({0, 250}, {0, -250}, {1280, 40});
        d.Release();
        EXPECT_TRUE(d.box->IsInAction());
        EXPECT_TRUE(d.g->ShouldFall());

        const int fifth = c.fps / 5;
        d.s.Frames(fifth, dt);
        EXPECT_FLOAT_EQ(d.g->Speed(), c.speedAfterFifthOfSecond);
        EXPECT_NEAR(250 - d.Pos().y, c.fallenAfterFifthOfSecond, 0.01);
        EXPECT_FALSE(d.g->BeganLanded());

        d.s.Frames(c.landingFrame - 1 - fifth, dt);
        EXPECT_FALSE(d.g->BeganLanded());
        d.s.Frame(dt);
        EXPECT_TRUE(d.g->BeganLanded());
        EXPECT_NEAR(d.Pos().y, c.landingY, 0.01);
        // Hard landing: it bounces up at a third of its landing speed.
        EXPECT_TRUE(d.g->ShouldBounce());
        EXPECT_FLOAT_EQ(d.g->Speed(), -c.landingSpeed / 3);
        EXPECT_TRUE(d.box->IsInAction());

        EXPECT_GT(d.Settle(dt), 0);
        EXPECT_FLOAT_EQ(d.Pos().y, c.landingY);
        EXPECT_FLOAT_EQ(d.Pos().x, 0);
        EXPECT_FALSE(d.g->ShouldFall());
        EXPECT_FALSE(d.g->BeganLanded());
        EXPECT_FLOAT_EQ(d.g->Speed(), PtdGravityable::m_initialSpeed);
        EXPECT_EQ(Count(Journal(), "processed Box"), 1);
        // It stays known to the ground controller for the next drop.
        EXPECT_EQ(d.s.Get<PtdGroundController>().Gravityables().size(), 1u);

        d.s.Frames(10, dt);
        EXPECT_FLOAT_EQ(d.Pos().y, c.landingY);
        EXPECT_EQ(Count(Journal(), "processed Box"), 1);
    }
}

TEST(Gravity, OneSecondOfFallingAddsSixtyPerFrame) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        // No ground: the box falls without end.
        Drop d({0, 0}, {}, {}, false);
        d.Release();
        d.s.Frames(fps, 1.0f / fps);
        EXPECT_FLOAT_EQ(d.g->Speed(), 120 + 60.0f * fps);
        EXPECT_TRUE(d.box->IsInAction());
        EXPECT_TRUE(Journal().empty());
    }
}

TEST(Gravity, BouncesFromALandingSpeedOfNineHundred) {
    struct Case {
        float landingSpeed;
        bool bounces;
    };
    for (const Case& c : {Case{899, false}, Case{900, true}}) {
        SCOPED_TRACE(c.landingSpeed);
        // The box already overlaps the ground: it lands in the first frame.
        Drop d({0, 0}, {0, -50}, {1280, 200});
        d.Release();
        d.g->SetSpeed(c.landingSpeed - PtdGravityable::m_gravitySpeed);
        d.s.Frame();
        ASSERT_TRUE(d.g->BeganLanded());
        const float landedY = d.Pos().y;
        EXPECT_NEAR(landedY, -c.landingSpeed / 60, 0.001);
        EXPECT_EQ(d.g->ShouldBounce(), c.bounces);
        if (!c.bounces) {
            EXPECT_EQ(d.Settle(1.0f / 60), 1);
            EXPECT_FLOAT_EQ(d.Pos().y, landedY);
            continue;
        }
        EXPECT_FLOAT_EQ(d.g->Speed(), -300);
        EXPECT_FLOAT_EQ(d.g->BounceEndY(), landedY);
        float highest = landedY;
        int frames = 0;
        while (d.g->ShouldBounce() && frames < 100) {
            d.s.Frame();
            ++frames;
            highest = std::max(highest, d.Pos().y);
            EXPECT_TRUE(d.box->IsInAction());
        }
        // Up at 300 less 60 a frame and down again: nine frames, 10 units high.
        EXPECT_EQ(frames, 9);
        EXPECT_NEAR(highest - landedY, 10, 0.001);
        EXPECT_FLOAT_EQ(d.Pos().y, landedY);
        // The frame the bounce ends is not yet the settling one.
        EXPECT_TRUE(d.box->IsInAction());
        d.s.Frame();
        EXPECT_FALSE(d.box->IsInAction());
        EXPECT_FLOAT_EQ(d.Pos().y, landedY);
    }
}

TEST(Gravity, PushesABoxHangingBelowTheScreenBackUp) {
    struct Case {
        float y;         // the box is 100 high; the screen's bottom is at -360
        float pushSpeed; // upward, at least 500
    };
    // After the first falling step (3 units) the box is 83, or 33, below its end height -300.
    for (const Case& c : {Case{-380, 581}, Case{-330, 500}}) {
        SCOPED_TRACE(c.y);
        Drop d({0, c.y}, {0, -400}, {1280, 200});
        d.Release();
        d.s.Frame();
        ASSERT_TRUE(d.g->BeganLanded());
        EXPECT_TRUE(d.g->ShouldBounce());
        EXPECT_FLOAT_EQ(d.g->BounceEndY(), -300);
        EXPECT_NEAR(d.g->Speed(), -c.pushSpeed, 0.01);
        EXPECT_GT(d.Settle(1.0f / 60), 1);
        // Bottom edge 10 units above the screen's bottom.
        EXPECT_FLOAT_EQ(d.Pos().y - 50, -350);
        EXPECT_EQ(Count(Journal(), "processed Box"), 1);
    }
}

TEST(Gravity, SlidesABoxHalfOffTheSideBackIn) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        const float x0 = 640 * side; // half outside the screen, whose half width is 640
        Drop d({x0, -200}, {0, -250}, {2000, 40});
        d.Release();
        d.s.Frame();
        ASSERT_TRUE(d.g->BeganLanded());
        EXPECT_FALSE(d.g->ShouldBounce());
        // 350 units a second toward the centre; fully inside (|x| <= 590) after nine frames.
        for (int i = 1; i <= 9; ++i) {
            d.s.Frame();
            EXPECT_TRUE(d.box->IsInAction()) << i;
            EXPECT_NEAR(d.Pos().x, x0 - side * 350.0f / 60 * i, 0.01) << i;
        }
        d.s.Frame();
        EXPECT_FALSE(d.box->IsInAction());
        EXPECT_NEAR(d.Pos().x, x0 - side * 52.5f, 0.01);
        EXPECT_EQ(Count(Journal(), "processed Box"), 1);
    }
}

TEST(Gravity, AnotherControllerTakingTheBoxOverEndsItsFall) {
    Drop d({0, 200}, {0, -300}, {1280, 40});
    d.Release();
    d.s.Frames(5);
    ASSERT_TRUE(d.g->ShouldFall());
    d.s.controller->OnComponentProcessed(nullptr, *d.g);
    EXPECT_FALSE(d.g->ShouldFall());
    EXPECT_FLOAT_EQ(d.g->Speed(), PtdGravityable::m_initialSpeed);
    EXPECT_TRUE(d.s.Get<PtdGroundController>().Gravityables().empty());
    // Whoever took it over ends the action.
    EXPECT_TRUE(d.box->IsInAction());
    const float y = d.Pos().y;
    d.s.Frames(5);
    EXPECT_FLOAT_EQ(d.Pos().y, y);

    // The next drop falls from a fresh speed.
    d.box->SetIsInAction(false);
    d.Release();
    d.s.Frame();
    EXPECT_FLOAT_EQ(d.g->Speed(), 180);
}

TEST(Gravity, ABoxWithoutGravityStaysWhereItWasDropped) {
    Scene s;
    PtdObject& box = s.Obj("Box", {0, 200});
    PtdObject& floor = s.Obj("Floor", {0, -300}, {1280, 40});
    floor.Owner()->AddComponent<PtdGroundable>().m_groundArea = &floor.Rect();
    s.Start();
    s.controller->ProcessComponentInteraction(box);
    s.Frames(30);
    EXPECT_FALSE(box.IsInAction());
    EXPECT_FLOAT_EQ(box.RootTransform()->AnchoredPosition().y, 200);
    EXPECT_EQ(s.Get<PtdGroundController>().Groundables().size(), 1u);
    EXPECT_TRUE(s.Get<PtdGroundController>().Gravityables().empty());
}
