/*
 * Checks the easing curves, which turn a progress value into an eased one. Curves in the
 * enumeration go through GetEasing and are tested at both ends, at hand-worked points in between
 * and for input outside the range. The elastic and sinusoidal classes are called directly because
 * the enumeration does not reach them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tween/Easing.h"

namespace {

using Talvero::CEasings;
using Talvero::Easing;

std::string Name(Easing e) {
    return std::to_string(static_cast<int>(e));
}

TEST(Easing, EverySelectableCurveStartsAtZeroAndEndsAtOne) {
    // 24 is the last value that selects a curve; 25 already counts as unknown further down. A
    // curve added to the enumeration needs this bound raised.
    for (int i = 0; i <= 24; ++i) {
        auto e = static_cast<Easing>(i);
        EXPECT_NEAR(CEasings::GetEasing(0.0f, e), 0.0f, 1e-6f) << "easing " << Name(e);
        EXPECT_NEAR(CEasings::GetEasing(1.0f, e), 1.0f, 1e-6f) << "easing " << Name(e);
    }
}

// One sample of a curve. The expected value may lie outside 0 to 1: InBack at 0.2 dips to about
// -0.046. InOutCubic runs its In half at double speed and half height, so 0.25 gives 0.5 * 0.5^3 =
// 0.0625.
struct Point {
    Easing easing;
    float t;
    float expected;
};

// Values worked out by hand from the curve definitions.
const Point kPoints[] = {
    {Easing::Linear, 0.3f, 0.3f},
    {Easing::InQuad, 0.25f, 0.0625f},
    {Easing::OutQuad, 0.5f, 0.75f},
    {Easing::InOutQuad, 0.5f, 0.5f},
    {Easing::InOutQuad, 0.75f, 0.875f},
    {Easing::InCubic, 0.5f, 0.125f},
    {Easing::OutCubic, 0.5f, 0.875f},
    {Easing::InOutCubic, 0.25f, 0.0625f},
    {Easing::InOutCubic, 0.75f, 0.9375f},
    {Easing::InQuart, 0.5f, 0.0625f},
    {Easing::OutQuart, 0.5f, 0.9375f},
    {Easing::InOutQuart, 0.75f, 0.96875f},
    {Easing::InQuint, 0.5f, 0.03125f},
    {Easing::OutQuint, 0.5f, 0.96875f},
    {Easing::InOutQuint, 0.25f, 0.015625f},
    {Easing::InExpo, 0.5f, 0.03125f},
    {Easing::OutExpo, 0.5f, 0.96875f},
    {Easing::InOutExpo, 0.25f, 0.015625f},
    {Easing::InOutExpo, 0.75f, 0.984375f},
    {Easing::InCirc, 0.5f, 0.13397460f},
    {Easing::OutCirc, 0.5f, 0.86602540f},
    {Easing::InOutCirc, 0.25f, 0.06698730f},
    {Easing::InOutCirc, 0.75f, 0.93301270f},
    {Easing::OutBounce, 0.2f, 0.3025f},
    {Easing::OutBounce, 0.5f, 0.765625f},
    {Easing::OutBounce, 0.8f, 0.94f},
    {Easing::OutBounce, 0.95f, 0.98453125f},
    {Easing::InBounce, 0.5f, 0.234375f},
    {Easing::InOutBounce, 0.25f, 0.1171875f},
    {Easing::InOutBounce, 0.75f, 0.8828125f},
    {Easing::InBack, 0.2f, -0.04645056f},
    {Easing::OutBack, 0.8f, 1.04645056f},
    {Easing::InOutBack, 0.25f, -0.09968184f},
    {Easing::InOutBack, 0.75f, 1.09968184f},
};

TEST(Easing, CurvesHaveTheirShapeInBetween) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(CEasings::GetEasing(p.t, p.easing), p.expected, 2e-6f)
            << "easing " << Name(p.easing) << " at " << p.t;
}

TEST(Easing, LinearAndUnknownValuesReturnTheInput) {
    for (int value : {0, 25, 99, -1, -40}) {
        EXPECT_EQ(CEasings::GetEasing(0.37f, static_cast<Easing>(value)), 0.37f) << value;
        EXPECT_EQ(CEasings::GetEasing(1.7f, static_cast<Easing>(value)), 1.7f) << value;
    }
}

TEST(Easing, ExponentialEndsAreExact) {
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InExpo), 0.0f);
    // Just short of 1 counts as the end: the formula 1 - 2^(-10t) would leave about 0.99902 here.
    EXPECT_EQ(CEasings::GetEasing(0.9999995f, Easing::OutExpo), 1.0f);
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InOutExpo), 0.0f);
    EXPECT_EQ(CEasings::GetEasing(0.9999995f, Easing::InOutExpo), 1.0f);
    // Away from the ends the curve is computed: a thousandth from zero is not zero.
    EXPECT_GT(CEasings::GetEasing(0.001f, Easing::InExpo), 0.0f);
}

TEST(Easing, InputsOutsideTheRangeAreNotClamped) {
    // The curve takes the root of 1 - t * t, which is negative for 1.1, hence the NaN.
    EXPECT_TRUE(std::isnan(CEasings::GetEasing(1.1f, Easing::InCirc)));
    EXPECT_FLOAT_EQ(CEasings::GetEasing(2.0f, Easing::InQuad), 4.0f);
}

TEST(Easing, BackOvershootConstants) {
    EXPECT_EQ(Talvero::Back::s, 1.70158f);
    // s2 is s times 1.525, rounded to a float; widening it to double makes the comparison exact to
    // the last bit.
    EXPECT_EQ(static_cast<double>(Talvero::Back::s2), 2.594909429550171);
}

TEST(Easing, CurveClassesOutsideTheEnumeration) {
    using Talvero::Elastic;
    using Talvero::Sinusoidal;
    EXPECT_NEAR(Sinusoidal::In(0.5f), 0.29289322f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::Out(0.5f), 0.70710678f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::InOut(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::InOut(1.0f), 1.0f, 1e-6f);

    EXPECT_EQ(Elastic::In(0.0f), 0.0f);
    EXPECT_EQ(Elastic::In(1.0f), 1.0f);
    EXPECT_EQ(Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Elastic::Out(1.0f), 1.0f);
    // A fifth of the way along, the swing is at its peak of 2^-2 = 0.25 beyond the end. In mirrors
    // Out, so at 0.8 it gives 1 - 1.25 = -0.25.
    EXPECT_NEAR(Elastic::Out(0.2f), 1.25f, 1e-5f);
    EXPECT_NEAR(Elastic::In(0.8f), -0.25f, 1e-5f);
    // InOut has no end tests and ends a hair beyond 0 and 1.
    EXPECT_NEAR(Elastic::InOut(0.0f), -0.000488f, 1e-6f);
    EXPECT_NEAR(Elastic::InOut(1.0f), 1.000488f, 1e-6f);
}

} // namespace
