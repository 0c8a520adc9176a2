/*
 * Runs the built program as a separate process and judges it by its exit code, its error output
 * and the files it leaves. Each test gets a directory, writes any scripts there, starts the
 * program with RunExe, and then reads back screenshots as pixels and traces as JSON lines.
 * Relative paths in the arguments resolve in that directory, which is why results are looked for
 * under it. Code 0 is a good run, 1 a run that began and then failed, 2 input that could not be
 * used. Tests that need a real window go through xvfb-run and are skipped where it is not
 * installed.
 */
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BuildPaths.h"
#include "platform/window/window_support.h"

using namespace WindowTest;
using ::testing::HasSubstr;

namespace {

const std::string Shapes = std::string(BuildPaths::Fixtures()) + "/window/shapes";
const std::string Play = std::string(BuildPaths::Fixtures()) + "/window/play";
const std::string TapAndDrag = std::string(BuildPaths::Fixtures()) + "/window/scripts/tap_and_drag.txt";

// Test names are unique within the suite, so no two tests share a directory. Call it only from a
// running test: outside one, current_test_info() is null.
std::string TestDir() {
    return FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The pointer records of a trace file as "event target".
std::vector<std::string> PointerEvents(const std::string& traceFile) {
    std::vector<std::string> out;
    std::istringstream in(ReadText(traceFile));
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which
        // is_object() turns away, so a broken line is skipped and does not end the test.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("type", "") == "pointer")
            out.push_back(j.value("event", "") + " " + j.value("target", ""));
    }
    return out;
}

// Consecutive drags folded into one, for comparing the shape of a run.
std::vector<std::string> Folded(std::vector<std::string> v) {
    // Only a repeat that starts with "drag " is dropped: three "drag X" in a row become one, while
    // two equal clicks both stay and "begin-drag X" is never folded. The argument is a copy, so
    // its strings can be moved out.
    std::vector<std::string> out;
    for (auto& e : v)
        if (out.empty() || e != out.back() || e.rfind("drag ", 0) != 0) out.push_back(std::move(e));
    return out;
}

bool HasXvfb() {
    // The shell's exit status tells whether the command is found; nothing is started.
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}
// The -a picks a free display number, so runs side by side do not clash. The inner quotes keep the
// screen settings one argument, and the screen is larger than the 1280 x 720 window.
const char* XvfbPrefix = "xvfb-run -a -s '-screen 0 1600x900x24'";

TEST(App, HeadlessScreenshotShowsTheScene) {
    std::string dir = TestDir();
    ExeResult r = RunExe(dir, "--headless --frames 3 --assets '" + Shapes + "' --screenshot shot.png");
    ASSERT_EQ(r.code, 0) << r.err;
    Picture p;
    ASSERT_TRUE(LoadPng(dir + "/shot.png", p));
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    EXPECT_EQ(p.At(240, 560), (Rgb{255, 0, 0}));
    EXPECT_EQ(p.At(640, 360), (Rgb{255, 255, 255}));
    EXPECT_EQ(p.At(1040, 200), (Rgb{0, 0, 255}));
}

TEST(App, SizeOptionSetsTheScreenAndTheCanvasFollows) {
    std::string dir = TestDir();
    ExeResult r =
        RunExe(dir, "--headless --frames 1 --size 640x360 --assets '" + Shapes + "' --screenshot shot.png");
    ASSERT_EQ(r.code, 0) << r.err;
    Picture p;
    ASSERT_TRUE(LoadPng(dir + "/shot.png", p));
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 360);
    // Half of (240, 560), where the same red shape shows at 1280 x 720: the scene shrank with the
    // screen.
    EXPECT_EQ(p.At(120, 280), (Rgb{255, 0, 0}));
}

TEST(App, WithoutADisplayTheRunGoesHeadless) {
    std::string dir = TestDir();
    // There is no --headless here; taking both display variables away must be enough.
    ExeResult r = RunExe(dir, "--frames 2 --assets '" + Shapes + "' --screenshot shot.png",
                         "env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
}

TEST(App, ScriptTapsAndDragsReachTheirObjects) {
    std::string dir = TestDir();
    ExeResult r =
        RunExe(dir, "--headless --assets '" + Play + "' --script '" + TapAndDrag + "' --trace trace.jsonl");
    ASSERT_EQ(r.code, 0) << r.err;
    // The match is exact, so it also proves that the drag ends without a click on the card and
    // that pointer-up comes before end-drag. The number of drag records is left open by the
    // folding.
    EXPECT_THAT(Folded(PointerEvents(dir + "/trace.jsonl")),
                ::testing::ElementsAre("pointer-down Canvas/Button", "pointer-up Canvas/Button",
                                       "click Canvas/Button", "pointer-down Canvas/Shelf/Card",
                                       "begin-drag Canvas/Shelf/Card", "drag Canvas/Shelf/Card",
                                       "pointer-up Canvas/Shelf/Card", "end-drag Canvas/Shelf/Card"));
    // The trace also has the scene load, first.
    std::string first = ReadText(dir + "/trace.jsonl").substr(0, ReadText(dir + "/trace.jsonl").find('\n'));
    // Both sides are parsed, so spacing and the order of keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(first),
              nlohmann::json::parse(R"({"frame":0,"type":"scene","name":"play","index":0})"));
    Picture p;
    // No option asks for this picture; it comes from the script.
    ASSERT_TRUE(LoadPng(dir + "/after_drag.png", p));
    EXPECT_EQ(p.At(340, 460), (Rgb{0x33, 0x66, 0xff})); // the button
}

TEST(App, FailedScriptCheckFailsTheRun) {
    std::string dir = TestDir();
    WriteText(dir + "/check.txt", "wait-frames 3\nexpect-event basket.full\n");
    ExeResult r = RunExe(dir, "--headless --assets '" + Play + "' --script check.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err,
                HasSubstr("check.txt:2: expected the event 'basket.full' by frame 4, but it was not raised"));
}

TEST(App, ScriptThatOutlastsTheFramesFailsTheRun) {
    std::string dir = TestDir();
    WriteText(dir + "/long.txt", "wait 10\ntap Canvas/Button\n");
    ExeResult r = RunExe(dir, "--headless --frames 30 --assets '" + Play + "' --script long.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("did not finish within 30 frames (at line 1)"));
}

struct BadRun {
    const char* name;
    std::string args;
    int code;
    const char* message;
};

TEST(App, UnusableInputsAreReported) {
    std::string dir = TestDir();
    WriteText(dir + "/bad.txt", "tap Canvas/Button\nhop 3\n");
    // Reading /dev/zero never reaches an end, so that case passes only if the program gives up by
    // itself. The last case alone expects 1: its screenshot fails after the run has begun.
    const BadRun cases[] = {
        {"no assets", "--headless --frames 1 --assets '" + dir + "/none'", 2, "cannot load the assets in"},
        {"missing script", "--headless --assets '" + Play + "' --script missing.txt", 2,
         "cannot read the script"},
        {"bad script", "--headless --assets '" + Play + "' --script bad.txt", 2,
         "bad.txt:2: unknown command 'hop'"},
        {"bad size", "--headless --size 12by3", 2, "--size must be WxH"},
        {"trace nowhere", "--headless --frames 1 --trace '" + dir + "/no/such/dir/t.jsonl'", 2,
         "cannot write the trace file"},
        {"unknown flag", "--headless --bogus", 2, "The following argument was not expected: --bogus"},
        {"stray argument", "--headless stray", 2, "The following argument was not expected: stray"},
        {"unknown renderer", "--headless --renderer gpu", 2, "--renderer: gpu not in {accelerated,software}"},
        {"negative frames", "--headless --frames -3", 2, "--frames: Value -3 not in range"},
        {"frames beyond int", "--headless --frames 1e99", 2, "--frames: Value 1e99 not in range"},
        {"endless script", "--headless --assets '" + Play + "' --script /dev/zero", 2,
         "/dev/zero: cannot read the script"},
        {"folder as script", "--headless --assets '" + Play + "' --script .", 2, "cannot read the script"},
        {"screenshot nowhere",
         "--headless --frames 1 --assets '" + Play + "' --screenshot '" + dir + "/no/such/s.png'", 1,
         "cannot write"},
    };
    for (const auto& c : cases) {
        ExeResult r = RunExe(dir, c.args);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.name;
    }
}

TEST(App, WindowRunUnderXvfbMatchesTheHeadlessRun) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = TestDir();
    std::filesystem::create_directories(dir + "/headless");
    std::filesystem::create_directories(dir + "/window");
    // Both runs use the software renderer, so that their pixels can be compared exactly. The file
    // names are relative, and the separate directories keep one run from overwriting the other.
    std::string args = "--renderer software --assets '" + Play + "' --script '" + TapAndDrag +
                       "' --trace trace.jsonl --screenshot end.png";
    ExeResult h = RunExe(dir + "/headless", "--headless " + args);
    ASSERT_EQ(h.code, 0) << h.err;
    ExeResult w = RunExe(dir + "/window", args, XvfbPrefix);
    ASSERT_EQ(w.code, 0) << w.err;
    // A window run that fell back to headless would compare headless with headless and prove
    // nothing.
    EXPECT_THAT(w.err, ::testing::Not(HasSubstr("running headless")));
    EXPECT_EQ(PointerEvents(dir + "/window/trace.jsonl"), PointerEvents(dir + "/headless/trace.jsonl"));
    for (const char* shot : {"after_drag.png", "end.png"}) {
        Picture a, b;
        ASSERT_TRUE(LoadPng(dir + "/headless/" + shot, a)) << shot;
        ASSERT_TRUE(LoadPng(dir + "/window/" + shot, b)) << shot;
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        // A plain truth check keeps the pixel data out of the failure message.
        EXPECT_TRUE(a.rgb == b.rgb) << shot << " differs between the window and the headless run";
    }
}

TEST(App, AnAcceleratedWindowShowsTheSceneInItsScreenshots) {
    if (!HasXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::string dir = TestDir();
    // Without a graphics driver the window falls back to software; either way the frame shows.
    ExeResult r = RunExe(dir, "--renderer accelerated --frames 3 --assets '" + Shapes + "' --screenshot shot.png",
                         XvfbPrefix);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.err, ::testing::Not(HasSubstr("running headless")));
    Picture p;
    ASSERT_TRUE(LoadPng(dir + "/shot.png", p));
    EXPECT_EQ(p.width, 1280);
    // Renderers may round colours differently, so a small difference is allowed here, unlike in
    // the software runs.
    EXPECT_TRUE(p.Near(240, 560, {255, 0, 0}, 8));
    EXPECT_TRUE(p.Near(640, 360, {255, 255, 255}, 8));
    EXPECT_TRUE(p.Near(1040, 200, {0, 0, 255}, 8));
}

} // namespace
