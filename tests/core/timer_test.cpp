/*
 * Checks how a Timer counts towards its Max and how its readings follow. The tests feed steps to
 * UpdateTimer, whose answer tells whether the time is still within the span, then read the time,
 * the remainder and the percentage. Table-driven tests build a fresh Timer for each row, so no
 * time carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Timer.h"

using namespace Talvero;

TEST(Timer, RunsWhileAtOrBelowMaxAndKeepsCounting) {
    struct Case {
        TimerData data;
        std::vector<float> steps;
        std::vector<bool> expected;
    };
    // The second TimerData value scales each step: at 2, steps of 0.25 add up to 0.5, 1.0 and 1.5,
    // and only the last is past 1.
    const Case cases[] = {
        // Exactly at Max still counts as running.
        {TimerData(1.0f), {0.5f, 0.5f, 0.5f, 0.5f}, {true, true, false, false}},
        // Twice as fast: out after 0.5 s of updates.
        {TimerData(1.0f, 2.0f), {0.25f, 0.25f, 0.25f}, {true, true, false}},
        {TimerData(2.0f, 0.5f), {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {true, true, true, true, false}},
    };
    for (const auto& c : cases) {
        Timer t(c.data);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(t.UpdateTimer(c.steps[i]), c.expected[i]) << "step " << i;
    }
}

TEST(Timer, ReadingsAndOverrun) {
    Timer t(4);
    t.UpdateTimer(1);
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 1);
    EXPECT_FLOAT_EQ(t.GetDeltaTime(), 3);
    EXPECT_FLOAT_EQ(t.GetPercentage(), 0.25f);
    // The time runs on to 6 instead of stopping at 4, so the remainder is 4 - 6 and the percentage
    // 6 / 4.
    t.UpdateTimer(5);
    EXPECT_FLOAT_EQ(t.GetDeltaTime(), -2);
    EXPECT_FLOAT_EQ(t.GetPercentage(), 1.5f);
    t.Reset();
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 0);
}

TEST(Timer, AddTimeGivesBackTimeWithinZeroAndMax) {
    struct Case {
        float max, cur, give, expected;
    };
    // AddTime subtracts, then clamps: 3 - 5 ends at 0, and 3 + 2 stops at Max 4.
    const Case cases[] = {{4, 3, 5, 0}, {4, 3, -2, 4}, {4, 3, 1, 2}, {4, 3, 0, 3}};
    for (const auto& c : cases) {
        Timer t(c.max);
        t.UpdateTimer(c.cur);
        t.AddTime(c.give);
        EXPECT_FLOAT_EQ(t.GetCurrentTime(), c.expected) << c.cur << " - " << c.give;
    }
}

TEST(Timer, CopiesItsDataAndHandlesAZeroSpan) {
    TimerData data(2.0f);
    Timer t(data);
    data.Cur = 1.5f;
    data.Max = 10;
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 0);
    EXPECT_FLOAT_EQ(t.Data().Max, 2);

    // A zero span is over at once: its percentage is 1, never NaN or infinite.
    Timer zero(0);
    EXPECT_FLOAT_EQ(zero.GetPercentage(), 1);
    EXPECT_FALSE(zero.UpdateTimer(0.1f));
    EXPECT_FLOAT_EQ(zero.GetPercentage(), 1);
}
