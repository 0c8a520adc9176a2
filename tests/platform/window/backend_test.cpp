/*
 * Drives the SDL backend in-process, without a window, one Frame() at a time, and checks the
 * runtime's frame count and the screenshots. A queued screenshot is taken by the next Frame() and
 * may still be being written when that returns, so FinishShots() has to come before its file or
 * error is read. Screenshot() has its result ready on return.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/window/window_support.h"

using namespace Platform;
using namespace WindowTest;

namespace {

// The backend is built on *rt and declared after it, so it is destroyed first. The runtime is
// given no screen size; it gets 640 x 360 from Open(), before the scene loads. A failed step is
// recorded, but the constructor carries on.
struct HeadlessBackend {
    HeadlessBackend() {
        RuntimeOptions o;
        o.assetsDir = std::string(BuildPaths::Fixtures()) + "/window/shapes";
        rt = std::make_unique<Runtime>(o);
        EXPECT_TRUE(rt->LoadBuildList());
        backend = std::make_unique<Sdl::Backend>(*rt);
        Sdl::BackendOptions bo;
        bo.headless = true;
        bo.width = 640;
        bo.height = 360;
        bo.fontsDir = std::string(BuildPaths::Assets()) + "/fonts";
        EXPECT_TRUE(backend->Open(bo)) << backend->Error();
        EXPECT_TRUE(rt->LoadSceneNow("shapes"));
    }
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<Sdl::Backend> backend;
};

TEST(Backend, EachFrameStepsTheRuntimeOnceAndWritesTheScreenshotsAskedForBeforeIt) {
    std::string dir = FreshDir("backend_frames");
    HeadlessBackend b;
    EXPECT_TRUE(b.backend->Headless());
    EXPECT_EQ(b.rt->ScreenSize().x, 640.0f);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(b.backend->Frame());
    EXPECT_EQ(b.rt->FrameCount(), 3);

    b.backend->QueueScreenshot(dir + "/queued.png");
    // Queueing alone must write nothing.
    EXPECT_FALSE(std::filesystem::exists(dir + "/queued.png"));
    ASSERT_TRUE(b.backend->Frame());
    b.backend->FinishShots();
    Picture p;
    ASSERT_TRUE(LoadPng(dir + "/queued.png", p));
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.At(120, 280), (Rgb{255, 0, 0}));
    EXPECT_TRUE(b.backend->ScreenshotError().empty());
}

TEST(Backend, AScreenshotThatCannotBeWrittenIsReportedAndTheFramesGoOn) {
    std::string dir = FreshDir("backend_bad_shot");
    HeadlessBackend b;
    b.backend->Screenshot(dir + "/no/such/folder/shot.png");
    EXPECT_FALSE(b.backend->ScreenshotError().empty());
    // The earlier failure must not block a later shot or frame.
    b.backend->Screenshot(dir + "/shot.png");
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
    EXPECT_TRUE(b.backend->Frame());
}

TEST(Backend, QueuedScreenshotsAreAllWrittenAFailureAmongThemReportedEvenWhenTheRunEndsFirst) {
    std::string dir = FreshDir("backend_queued_shots");
    HeadlessBackend b;
    b.backend->QueueScreenshot(dir + "/a.png");
    // This failure shares a frame with a good shot and is followed by three more; the error must
    // still name b.png at the end.
    b.backend->QueueScreenshot(dir + "/no/such/folder/b.png");
    ASSERT_TRUE(b.backend->Frame());
    for (const char* name : {"c.png", "d.png", "e.png"}) {
        b.backend->QueueScreenshot(dir + "/" + name);
        ASSERT_TRUE(b.backend->Frame());
    }
    b.backend->FinishShots();
    EXPECT_NE(b.backend->ScreenshotError().find("b.png"), std::string::npos) << b.backend->ScreenshotError();
    for (const char* name : {"a.png", "c.png", "d.png", "e.png"}) {
        Picture p;
        ASSERT_TRUE(LoadPng(dir + "/" + name, p)) << name;
        EXPECT_EQ(p.At(120, 280), (Rgb{255, 0, 0})) << name;
    }
    // Shots still being written when the backend goes are written first.
    b.backend->QueueScreenshot(dir + "/last.png");
    ASSERT_TRUE(b.backend->Frame());
    // FinishShots() is left out on purpose: destroying the backend must complete the file, while
    // the runtime is still alive.
    b.backend.reset();
    Picture p;
    EXPECT_TRUE(LoadPng(dir + "/last.png", p));
}

} // namespace
