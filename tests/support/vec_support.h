#pragma once
// Comparing positions and sizes in the tests, component by component within a tolerance.
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace TestSupport {

inline void ExpectNear(Platform::Vec2 actual, Platform::Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
}

} // namespace TestSupport
