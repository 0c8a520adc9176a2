/*
 * Sends the children of a movable object along three marker points and checks where they are after
 * a known number of frames. Speed is in segments a second, not in distance, so the 100 units of
 * A-B and the 50 of B-C take the same time. Start takes in the children that are present, and a
 * child added later costs one frame in which nobody moves. A child halts on the middle point even
 * when the frame would carry it further.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motion_support.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdMovable.h"

using namespace MotionTest;
using namespace Talvero;
using Platform::Vec2;

namespace {

// A movable with point markers at A (0, 0), B (100, 0), C (100, 50) and its children under it.
struct Track : CodeScene {
    PtdMovable& movable = Obj<PtdMovable>("Track");
    // The markers hang under the main screen, since anything under the movable would itself be
    // moved as a child.
    Platform::SceneObject* markers = Platform::SceneObject::Create("Markers", main);

    explicit Track(float speed, bool loop) {
        movable.m_speed = speed;
        movable.m_shouldLoop = loop;
        for (Vec2 p : {Vec2(0, 0), Vec2(100, 0), Vec2(100, 50)}) {
            auto* m = Platform::SceneObject::Create("Point", markers);
            m->Rect().SetAnchoredPosition(p);
            movable.m_pointReferences.push_back(&m->Rect());
        }
    }
    Platform::UiRect& Child(const char* name, Vec2 at) {
        auto* c = Platform::SceneObject::Create(name, movable.SceneObj());
        c->Rect().SetAnchoredPosition(at);
        return c->Rect();
    }
};

} // namespace

TEST(Movable, TakesTwoSecondsPerSegmentPassesTheMiddlePointAndStopsAtTheEnd) {
    Track t(0.5f, false);
    Platform::UiRect& kid = t.Child("Kid", {0, 0});
    t.Start(); // the children are taken in this frame and do not move yet

    // 0.5 segments per second, 1/16 s frames: 32 frames per segment.
    int framesToB = -1;
    for (int i = 1; i <= 40 && framesToB < 0; ++i) {
        t.Frame();
        // The exact comparison works because a frame's share of 0.5 / 16 = 1/32 is held exactly by
        // a float.
        if (kid.AnchoredPosition() == Vec2(100, 0)) framesToB = i;
    }
    EXPECT_EQ(framesToB, 32);

    t.Frames(100);
    const Vec2 end = kid.AnchoredPosition();
    // The tolerance is one frame's travel on B-C, 0.5 * 50 / 16 = 1.5625.
    EXPECT_NEAR(Vec2::Distance(end, {100, 50}), 0, 0.5f * 50 * CodeScene::kDt + 1e-3f);
    t.Frames(10);
    EXPECT_EQ(kid.AnchoredPosition(), end);
}

TEST(Movable, WithUnevenFramesTheChildStillStopsExactlyOnTheMiddlePoint) {
    Track t(0.5f, false);
    Platform::UiRect& kid = t.Child("Kid", {0, 0});
    t.Start();
    bool sawB = false;
    for (int i = 0; i < 300; ++i) {
        // One frame covers 0.035 of a segment: 28 frames reach 0.98 and the 29th would be at
        // 1.015, past B.
        t.Frame(0.07f);
        sawB = sawB || kid.AnchoredPosition() == Vec2(100, 0);
    }
    EXPECT_TRUE(sawB);
    // The frame that passes C leaves the child where it was: at most one step short of it.
    const Vec2 end = kid.AnchoredPosition();
    EXPECT_EQ(end.x, 100);
    EXPECT_LE(50 - end.y, 0.5f * 50 * 0.07f + 1e-3f);
}

TEST(Movable, AChildStartsOnTheNearestSegmentAndALoopStartsAgainFromTheFirstPoint) {
    Track t(1.0f, true);
    Platform::UiRect& kid = t.Child("Kid", {100, 25}); // halfway along B-C
    t.Start();
    // 0.5 along B-C plus 0.25 gives 0.75 of 50, so y is 37.5.
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().y, 37.5f);
    t.Frame(0.25f); // exactly at C
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().y, 50);
    t.Frame(0.25f); // passes C: not moved, the path starts over
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().y, 50);
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(kid.AnchoredPosition().y, 0);
}

TEST(Movable, ANewChildIsTakenInWithoutMovingInThatFrame) {
    Track t(1.0f, false);
    Platform::UiRect& first = t.Child("First", {0, 0});
    t.Start();
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(first.AnchoredPosition().x, 25);
    Platform::UiRect& second = t.Child("Second", {50, 0});
    t.Frame(0.25f); // recount: nobody moves
    EXPECT_FLOAT_EQ(first.AnchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(second.AnchoredPosition().x, 50);
    // The second child goes from 0.5 to 0.75 of A-B, which is 75: its progress comes from where it
    // was placed, not from when it joined.
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(first.AnchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(second.AnchoredPosition().x, 75);
}

TEST(Movable, ASpeedOfZeroOrASinglePointLeavesTheChildrenWhereTheyAre) {
    for (float speed : {0.0f, 1.0f}) {
        Track t(speed, true);
        // One point makes no segment, so even a speed of 1 has nowhere to go.
        if (speed > 0) t.movable.m_pointReferences.resize(1);
        Platform::UiRect& kid = t.Child("Kid", {40, 0});
        t.Start();
        t.Frames(50);
        EXPECT_EQ(kid.AnchoredPosition(), Vec2(40, 0)) << "speed " << speed;
    }
}
