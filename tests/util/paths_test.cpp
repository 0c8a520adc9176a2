#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "util/CPathwayable.h"
#include "util/Waypoint.h"

using namespace Talvero;
using Platform::Vec2;

namespace {
void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
} // namespace

TEST(WaypointTest, ForwardReachesTheEndAndTheMovePastItReturnsFalse) {
    Waypoint w({0, 0}, {100, 50}, 0.5f);
    w.Reset();
    const bool expected[] = {true, true, true, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.Moving(0.5f, false), expected[i]) << "move " << i;
    EXPECT_EQ(w.Cur, (Vec2{100, 50}));
    EXPECT_FLOAT_EQ(w.Progress, 1);
    EXPECT_EQ(w.Mid(), (Vec2{50, 25}));
}

TEST(WaypointTest, BackwardIsTwiceAsFastAndEndsAtZero) {
    Waypoint w({10, 0}, {20, 0}, 0.5f);
    w.Progress = 1;
    EXPECT_TRUE(w.Moving(0.5f, true)); // progress 0.5
    ExpectNear(w.Cur, {15, 0});
    EXPECT_FALSE(w.Moving(0.5f, true)); // exactly 0 counts as out
    EXPECT_EQ(w.Cur, (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(w.Progress, 0);
    EXPECT_FALSE(w.Moving(0.5f, true));
    EXPECT_FLOAT_EQ(w.Progress, 0);
}

TEST(PathTest, ForwardVisitsSegmentsInOrderThenBackwardReturns) {
    // A -> B -> C, one segment per second.
    CPathwayable path({{0, 0}, {10, 0}, {10, 10}}, 1.0f);
    std::vector<int> segments;
    int moves = 0;
    while (path.Moving(0.25f, false) && moves < 100) {
        segments.push_back(path.CurrentIndex());
        ++moves;
    }
    EXPECT_EQ(path.CurrentIndex(), 1);
    EXPECT_EQ(path.Cur, (Vec2{10, 10}));
    // AB: 4 moves (the 4th ends exactly at B), a 5th passes B and switches; BC likewise.
    EXPECT_EQ(std::count(segments.begin(), segments.end(), 0), 4);
    EXPECT_EQ(moves, 9);

    // Backward from the end: BC from progress 1, then AB from its stored progress 1.
    EXPECT_TRUE(path.Moving(0.25f, true));
    ExpectNear(path.Cur, {10, 5});
    EXPECT_TRUE(path.Moving(0.25f, true)); // BC passes its start: on to AB
    EXPECT_EQ(path.CurrentIndex(), 0);
    EXPECT_EQ(path.Cur, (Vec2{10, 0}));
    EXPECT_TRUE(path.Moving(0.25f, true));
    ExpectNear(path.Cur, {5, 0});
    EXPECT_FALSE(path.Moving(0.25f, true)); // A reached: done
    EXPECT_EQ(path.Cur, (Vec2{0, 0}));
    EXPECT_EQ(path.CurrentIndex(), 0);
}

TEST(PathTest, SetProgressJumpsToTheNearestSegment) {
    CPathwayable path({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1.0f);
    for (int i = 0; i < 6; ++i)
        path.Moving(0.5f, false);
    path.SetProgress({10, 5}); // halfway along the second segment
    EXPECT_EQ(path.CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(path.WayPoints()[1].Progress, 0.5f);
    EXPECT_FLOAT_EQ(path.WayPoints()[0].Progress, 0);
    EXPECT_FLOAT_EQ(path.WayPoints()[2].Progress, 0);
    EXPECT_TRUE(path.Moving(0.25f, false));
    ExpectNear(path.Cur, {10, 7.5f});

    // Beyond a segment's end the progress is clamped to 1.
    path.SetProgress({10, 30});
    EXPECT_EQ(path.CurrentIndex(), 2);
    EXPECT_FLOAT_EQ(path.WayPoints()[2].Progress, 1);

    // Equal distances keep the earlier segment.
    CPathwayable line({{0, 0}, {10, 0}, {20, 0}}, 1.0f);
    line.SetProgress({10, 0});
    EXPECT_EQ(line.CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(line.WayPoints()[0].Progress, 1);
}

TEST(PathTest, DegeneratePathsNeverMoveOrProduceNaN) {
    Platform::LogCapture log;
    CPathwayable single({{3, 4}}, 1.0f);
    EXPECT_TRUE(log.Contains("a path needs at least two points"));
    EXPECT_FALSE(single.Moving(0.1f, false));
    single.SetProgress({1, 1});
    single.Reset();

    // A segment of no length: its progress stays a number.
    CPathwayable dot({{5, 5}, {5, 5}}, 1.0f);
    dot.SetProgress({7, 7});
    EXPECT_FALSE(std::isnan(dot.WayPoints()[0].Progress));
    EXPECT_TRUE(dot.Moving(0.5f, false));
    EXPECT_EQ(dot.Cur, (Vec2{5, 5}));
}
