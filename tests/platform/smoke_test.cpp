/*
 * Steps a fresh runtime twice and expects a count of two.
 */
#include <gtest/gtest.h>
#include "platform/Runtime.h"
TEST(Smoke, RuntimeStarts) { Platform::Runtime rt; rt.Run(2); EXPECT_EQ(rt.FrameCount(), 2); }
