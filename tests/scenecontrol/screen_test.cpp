/*
 * Loads the "screen" scene at three screen widths, runs one frame and checks which match mode the
 * canvas scaler ended up with, the canvas size that follows, and that the frame's mask was
 * switched on.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuildPaths.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "pretend/PtdScreenController.h"

using namespace Talvero;
using Platform::ScreenMatchMode;
using Platform::Vec2;

namespace {
std::string Assets() {
    return std::string(BuildPaths::Fixtures()) + "/scenecontrol";
}
} // namespace

// The scene's canvas matches its width by default; screens wider than twice their height take
// the wide-screen mode (expand), so nothing of the 1920 x 1080 frame is cut off.
TEST(ScreenController, VeryWideScreensTakeTheWideScreenMode) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        Vec2 canvasSize;
    };
    // Matching the width scales 2160 to 1920 by 1.125, so the height becomes 1080 / 1.125 = 960.
    // At 2400 the same rule would leave 1080 / 1.25 = 864 units; expand takes the smaller scale,
    // 1, and keeps 1080.
    const Case cases[] = {
        {{2400, 1080}, ScreenMatchMode::Expand, {2400, 1080}},             // 2.22
        {{2160, 1080}, ScreenMatchMode::MatchWidthOrHeight, {1920, 960}},  // exactly 2
        {{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, {1920, 1080}}, // 1.78
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        // Made before the runtime, so messages logged while loading count too.
        Platform::LogCapture log;
        Platform::RuntimeOptions o;
        o.assetsDir = Assets();
        o.screenSize = c.screen;
        Platform::Runtime rt(o);
        ASSERT_TRUE(rt.LoadSceneNow("screen"));
        Platform::SceneObject* canvas = rt.FindObject("Canvas");
        ASSERT_NE(canvas, nullptr);
        auto* mask = rt.FindObject("Canvas/Frame")->GetComponent<Platform::Mask>();
        // The mask must start disabled, or the check after the step would prove nothing.
        ASSERT_FALSE(mask->Enabled());
        rt.Step(1.0f / 60);

        EXPECT_TRUE(mask->Enabled());
        EXPECT_EQ(canvas->GetComponent<Platform::CanvasScaler>()->MatchMode(), c.mode);
        Vec2 size = canvas->GetComponent<Platform::Canvas>()->CanvasSize();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error) + log.Count(Platform::LogLevel::Warning), 0);
    }
}
