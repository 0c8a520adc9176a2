/*
 * Checks three small value types: a counter held between zero and a maximum, a range that clamps
 * itself and draws random values, and a pair of such ranges for duration and delay. The tests work
 * on plain objects and read their public fields. The last one hands the same Fields method first a
 * reader and then a writer, so one list of fields serves both directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/JsonFields.h"
#include "util/CapacityData.h"
#include "util/RangeData.h"
#include "util/TimeData.h"

using namespace Talvero;

TEST(CapacityDataTest, AddsUpToMaxAndResetsToItsStart) {
    CapacityData c(3);
    EXPECT_FALSE(c.IsAny());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.IsFull());
    // A refused Add returns false and leaves the count at 3.
    EXPECT_FALSE(c.Add());
    EXPECT_EQ(c.Cur, 3);
    c.Reset();
    EXPECT_EQ(c.Cur, 0);

    CapacityData d(3, 1);
    // The count goes 1, 2 and back to 1: Reset returns to the start value, not to zero.
    d.Add();
    d.Reset();
    EXPECT_EQ(d.Cur, 1);

    // A copy resets to the count it was copied at.
    CapacityData e(5, 1);
    e.Add();
    // The count of e is 2 here, so that becomes the copy's start value instead of the 1 that e was
    // built with.
    CapacityData copy(e);
    copy.Add();
    copy.Reset();
    EXPECT_EQ(copy.Max, 5);
    EXPECT_EQ(copy.Cur, 2);
}

TEST(CapacityDataTest, RemoveNeverGoesBelowZero) {
    CapacityData c(2);
    EXPECT_FALSE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
    c.Add();
    EXPECT_TRUE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
    // A zero-capacity counter is full from the start.
    CapacityData z(0);
    EXPECT_TRUE(z.IsFull());
    EXPECT_FALSE(z.Add());
}

TEST(RangeDataTest, ClampsOnceAtFirstUse) {
    struct Case {
        float min, max, clampedMin, clampedMax;
    };
    // Both ends are brought into 0..1000, and a maximum below the minimum is raised to it: 5..2
    // becomes 5..5 and 2000..3000 becomes 1000..1000.
    const Case cases[] = {
        {-2, 5000, 0, 1000}, {5, 2, 5, 5}, {1, 3, 1, 3}, {2000, 3000, 1000, 1000}, {-5, -1, 0, 0}};
    for (const auto& c : cases) {
        RangeData r(c.min, c.max);
        // The drawn value is not needed; the call is made because drawing clamps the range.
        r.GetRand();
        EXPECT_FLOAT_EQ(r.m_min, c.clampedMin) << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(r.m_max, c.clampedMax) << c.min << ".." << c.max;
        EXPECT_TRUE(r.m_hasClamped);
    }
    // Later changes are not clamped again.
    RangeData r(1, 2);
    r.Clamp();
    r.m_max = 5000;
    r.Clamp();
    EXPECT_FLOAT_EQ(r.m_max, 5000);
}

TEST(RangeDataTest, FixedRangesYieldTheirValueAndOthersDrawInside) {
    RangeData fixed(1.5f, 1.5f);
    // Clamping turns this into 5..5, so it yields 5 on each draw.
    RangeData reversed(5, 2);
    RangeData nearly(100.0f, 100.00001f);
    RangeData wide(1, 3);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FLOAT_EQ(fixed.GetRand(), 1.5f);
        EXPECT_FLOAT_EQ(reversed.GetRand(), 5);
        EXPECT_FLOAT_EQ(nearly.GetRand(), 100.00001f);
        float v = wide.GetRand();
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 3);
    }
}

TEST(TimeDataTest, ConstructorsAndEditorFields) {
    TimeData a(2.0f);
    EXPECT_FLOAT_EQ(a.m_duration.m_min, 2);
    EXPECT_FLOAT_EQ(a.m_delay.m_max, 0);
    TimeData b(RangeData(1, 2), RangeData(0.5f));
    EXPECT_FLOAT_EQ(b.m_duration.m_max, 2);
    EXPECT_FLOAT_EQ(b.m_delay.m_min, 0.5f);

    // Editor data: the nested ranges read from their members; the clamping flag is not editor data.
    nlohmann::json j =
        nlohmann::json::parse(R"({"m_duration":{"m_min":0.25,"m_max":0.75},"m_delay":{"m_min":1}})");
    TimeData t;
    Platform::JsonFieldReader reader(j, "");
    t.Fields(reader);
    EXPECT_FLOAT_EQ(t.m_duration.m_min, 0.25f);
    EXPECT_FLOAT_EQ(t.m_duration.m_max, 0.75f);
    EXPECT_FLOAT_EQ(t.m_delay.m_min, 1);
    // The ordered type keeps the fields in the order they were written; plain json would sort the
    // keys and the text below would differ.
    nlohmann::ordered_json out;
    Platform::JsonFieldWriter writer(out);
    t.Fields(writer);
    // The input has no m_max for the delay, so it stays 0. Reading does not clamp either, which is
    // why a minimum of 1 above a maximum of 0 is written back unchanged.
    EXPECT_EQ(out.dump(),
              R"({"m_duration":{"m_min":0.25,"m_max":0.75},"m_delay":{"m_min":1.0,"m_max":0.0}})");
}
