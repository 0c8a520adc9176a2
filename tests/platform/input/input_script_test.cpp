/*
 * Parses small text scripts of taps, drags, keys, waits and checks, plays them against a stage
 * stepped at 60 frames a second, and compares what objects, logs and handlers saw with expected
 * values. Play drives each script through the runtime's before-update hook, and scripts attached
 * to stage objects write into containers the test owns. The first stepped frame is number 1, and
 * the frame numbers expected below are counted from there. The last test taps the stage directly
 * and reads back the trace file it produced.
 */
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <source_location>
#include <unistd.h>

#include "BuildPaths.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/TraceWriter.h"
#include "platform/input/input_support.h"

using namespace Platform;
using namespace InputTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Notes the frames in which a key went down.
class KeyWatcher : public Script {
  public:
    explicit KeyWatcher(std::vector<long long>* frames) : m_frames(frames) {}
    void Update(float) override {
        if (Input::GetKeyDown(KeyCode::S)) m_frames->push_back(Runtime::Current().FrameCount());
    }

  private:
    // Owned by the test, which must keep it alive while frames are stepped.
    std::vector<long long>* m_frames;
};

// Writes a log line in its tenth frame, as a finished download would.
class LateLogger : public Script {
  public:
    void Update(float) override {
        // Testing for equality writes the line once; later updates count on without logging again.
        if (++m_frames == 10) Log::Info("feed arrived");
    }

  private:
    int m_frames = 0;
};

// Runs the script to its end (or failure), at most maxFrames frames.
int Play(Stage& stage, InputScript& script, int maxFrames = 600) {
    // The hook holds references to the caller's stage and script and ticks the script once per
    // stepped frame.
    stage.Rt().SetBeforeUpdate([&] { script.Tick(stage.Rt()); });
    int frames = 0;
    // The limit ends a script whose wait is never satisfied: 600 frames are ten seconds of stage
    // time. Such a script is neither finished nor failed, so callers must check which end was
    // reached.
    while (!script.Finished() && !script.Failed() && frames < maxFrames) {
        stage.Frame();
        ++frames;
    }
    // Clear the hook before returning. The tests declare the script after the stage, so it is
    // destroyed first and a hook left behind would refer to a dead object.
    stage.Rt().SetBeforeUpdate({});
    return frames;
}

// One line that must not parse, with a fragment of the error it must give.
struct BadLine {
    const char* line;
    const char* message;
};

TEST(InputScript, BadLinesAreReportedWithTheirLineNumber) {
    const BadLine cases[] = {
        {"bogus 1", "unknown command 'bogus'"},
        {"tap", "'tap' needs an object path or x,y"},
        {"wait soon", "'soon' is not a duration in seconds"},
        {"wait -1", "'-1' is not a duration"},
        {"wait-frames 1.5", "whole number of frames"},
        {"key Banana", "unknown key 'Banana'"},
        {"drag Canvas/A", "'drag' needs an object path or x,y"},
        {"drag 1,2 3,4 fast", "'fast' is not a duration"},
        {"tap A B", "too many words for 'tap'"},
        {"expect-log", "needs the text"},
        {"wait-log", "'wait-log' needs the text"},
        {"screenshot", "needs a file name"},
        {"tap \"Canvas/Open", "a quote is not closed"},
        {"tap Canvas/A@40", "'Canvas/A@40' needs x,y after '@'"},
    };
    for (const auto& c : cases) {
        InputScript s;
        // The tested line is the fourth, after a good command, a comment and a blank line, so
        // "play.txt:4: " also proves that lines without commands are counted.
        std::string text = std::string("wait 0.1\n# a comment\n\n") + c.line + "\nwait 1\n";
        EXPECT_FALSE(s.Parse(text, "play.txt")) << c.line;
        EXPECT_THAT(s.Error(), HasSubstr("play.txt:4: ")) << c.line;
        EXPECT_THAT(s.Error(), HasSubstr(c.message)) << c.line;
        // The valid waits around the bad line must not survive: a failed parse leaves no commands
        // at all.
        EXPECT_EQ(s.CommandCount(), 0u);
    }
}

TEST(InputScript, MissingFileIsAnError) {
    InputScript s;
    EXPECT_FALSE(s.LoadFile("/nonexistent/play.txt"));
    EXPECT_THAT(s.Error(), HasSubstr("cannot read the script"));
}

TEST(InputScript, TapsDragsAndPressesReachTheirObjects) {
    Stage stage;
    Journal j;
    stage.Box("A", {300, 300}, {100, 100})->AddComponent<Recorder>(&j);
    stage.Box("B", {700, 300}, {100, 100})->AddComponent<Recorder>(&j);
    InputScript s;
    // A spans 250 to 350 on both axes and B spans 650 to 750 across. The tap at 1000,600 hits
    // neither box, so it adds nothing to the journal, while 705.5,295 falls inside B.
    ASSERT_TRUE(s.Parse("tap Canvas/A   # by path\n"
                        "drag Canvas/B 900,200 0.5\n"
                        "press \"Canvas/A\" 0.5\n"
                        "tap 1000,600\n"
                        "tap 705.5,295\n"
                        "tap Canvas/A@45,-40\n"));
    Play(stage, s);
    ASSERT_TRUE(s.Finished()) << s.Error();

    std::vector<std::string> kinds = Kinds(j);
    // Drag events in between are many; look at the shape.
    std::vector<std::string> shape;
    // Only repeats of "drag:B" that follow one another are dropped. A repeated press, release or
    // click would still show up and break the comparison.
    for (const auto& k : kinds)
        if (shape.empty() || k != shape.back() || k != "drag:B") shape.push_back(k);
    EXPECT_THAT(shape, ElementsAre("down:A", "up:A", "click:A",                    // tap
                                   "down:B", "begin:B", "drag:B", "up:B", "end:B", // drag, released off B
                                   "down:A", "up:A", "click:A",                    // press
                                   "down:B", "up:B", "click:B",                    // tap by position
                                   "down:A", "up:A", "click:A"));                  // a point of A
    const Received* lastDrag = nullptr;
    const Received *pressDown = nullptr, *pressUp = nullptr;
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i].kind == "drag") lastDrag = &j[i];
        // The first tap fills entries 0 to 2 and the drag at least 3 to 7, so from index 8 the
        // first "down" on A belongs to the press.
        if (i >= 8 && j[i].object == "A" && j[i].kind == "down" && !pressDown) pressDown = &j[i];
        if (pressDown && !pressUp && j[i].object == "A" && j[i].kind == "up") pressUp = &j[i];
    }
    ASSERT_TRUE(lastDrag && pressDown && pressUp);
    EXPECT_EQ(lastDrag->position, Vec2(900, 200));
    // Entry 3 is the "down" that starts the drag; a path without an offset aims at the centre of
    // the object.
    EXPECT_EQ(j[3].position, Vec2(700, 300));
    // Half a second at 60 frames a second: 0.5 * 60 = 30 frames between press and release.
    EXPECT_EQ(pressUp->frame - pressDown->frame, 30);
    // The offset after '@' is added to the centre of A: 300 + 45 = 345 and 300 - 40 = 260, still
    // inside the box.
    EXPECT_EQ(j.back().position, Vec2(345, 260));
}

TEST(InputScript, WaitsCountSecondsAndFrames) {
    Stage stage;
    std::vector<long long> frames;
    stage.Canvas()->AddComponent<KeyWatcher>(&frames);
    InputScript s;
    // The key comes at 31, then 31 + 10 = 41. "wait 0" uses up no frame, so the last one is 41 + 1
    // = 42. The lower-case "key s" must work as well.
    ASSERT_TRUE(s.Parse("wait 0.5\nkey S\nwait-frames 10\nkey s\nwait 0\nwait-frames 1\nkey S\n"));
    Play(stage, s);
    ASSERT_TRUE(s.Finished()) << s.Error();
    // The script starts in frame 1; half a second at 60 frames a second is 30 frames.
    EXPECT_THAT(frames, ElementsAre(31, 41, 42));
}

TEST(InputScript, ChecksPassWhenTheirThingHasHappened) {
    Stage stage(std::string(BuildPaths::Fixtures()) + "/input");
    ASSERT_TRUE(stage.Rt().LoadBuildList());
    InputScript s;
    // Text without quotes may hold several words and ends at the comment sign. It needs to match
    // only a part of the log line, as "event raised" does in "an event raised here".
    ASSERT_TRUE(s.Parse("expect-log \"sprite not found: nothing/here\"\n"
                        "expect-log event raised # comment\n"
                        "expect-event cart.item.apple\n"
                        "expect-scene one\n"));
    // Everything the script checks happens before its first tick, so the checks must also find
    // things that are already past.
    ASSERT_TRUE(stage.Rt().LoadSceneNow("one"));
    Log::Info("an event raised here");
    stage.Rt().GetResources().LoadSprite("nothing/here");
    Trace::Event("cart.item.apple");
    Play(stage, s);
    EXPECT_TRUE(s.Finished()) << s.Error();
}

TEST(InputScript, WaitLogHoldsTheScriptUntilTheLineIsWritten) {
    Stage stage;
    stage.Canvas()->AddComponent<LateLogger>();
    InputScript s;
    ASSERT_TRUE(s.Parse("wait-log feed arrived\nexpect-log feed arrived\n"));
    int frames = Play(stage, s);
    ASSERT_TRUE(s.Finished()) << s.Error();
    // The line is written in the tenth update, so the script cannot end sooner. The exact frame in
    // which it notices the line is left open.
    EXPECT_GE(frames, 10);
}

// A script that parses but must fail while it plays, with a fragment of the reason.
struct FailCase {
    const char* script;
    const char* message;
};

TEST(InputScript, FailedChecksStopTheScriptWithAReason) {
    // The frame in a message is the one in which the check ran: starting in frame 1, "wait-frames
    // 2" puts the next check in frame 3. Missing objects show up only here, since paths are looked
    // up during play and not by Parse.
    const FailCase cases[] = {
        {"wait-frames 2\nexpect-log never written",
         "play:2: expected a log line containing 'never written' by frame 3"},
        {"expect-event late.event",
         "play:1: expected the event 'late.event' by frame 1, but it was not raised"},
        {"expect-scene two", "expected the scene 'two' at frame 1, but the scene is 'one'"},
        {"wait 0.1\ntap Canvas/Missing", "play:2: no object 'Canvas/Missing' in the scene"},
        {"drag Canvas/Button Canvas/Nowhere", "no object 'Canvas/Nowhere'"},
        {"screenshot shot.png", "cannot take the screenshot 'shot.png'"},
    };
    for (const auto& c : cases) {
        // A fresh stage and script per case. The first case raises "late.event" after playing, and
        // the second must still report it as not raised.
        Stage stage(std::string(BuildPaths::Fixtures()) + "/input");
        ASSERT_TRUE(stage.Rt().LoadBuildList());
        ASSERT_TRUE(stage.Rt().LoadSceneNow("one"));
        InputScript s;
        // The extra wait leaves a command after the failing one, which a stopped script must not
        // go on to. No screenshot handler is set, so the screenshot case has to fail.
        ASSERT_TRUE(s.Parse(std::string(c.script) + "\nwait 1", "play"));
        Play(stage, s);
        // Raised after the check: too late.
        Trace::Event("late.event");
        EXPECT_TRUE(s.Failed()) << c.script;
        EXPECT_FALSE(s.Finished());
        EXPECT_THAT(s.Error(), HasSubstr(c.message)) << c.script;
    }
}

TEST(InputScript, ScreenshotsGoToTheHandlerInTheirFrame) {
    Stage stage;
    InputScript s;
    std::vector<std::pair<std::string, long long>> shots;
    // Returning true reports the picture as taken. The frame number is noted inside the call to
    // show that the handler runs in the command's own frame.
    s.SetScreenshotHandler([&](const std::string& f) {
        shots.push_back({f, stage.Rt().FrameCount()});
        return true;
    });
    ASSERT_TRUE(s.Parse("screenshot a.png\nwait-frames 3\nscreenshot \"b c.png\"\n"));
    Play(stage, s);
    ASSERT_TRUE(s.Finished()) << s.Error();
    // The first command runs in frame 1 and the second three frames later, 1 + 3 = 4. Quotes keep
    // the space in the file name.
    EXPECT_THAT(shots, ElementsAre(std::pair<std::string, long long>{"a.png", 1},
                                   std::pair<std::string, long long>{"b c.png", 4}));
}

TEST(TraceWriter, WritesEventsScenesLogsAndPointerDeliveriesAsJsonLines) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    std::string file = ::testing::TempDir() + "/trace_test_" + std::to_string(getpid()) + ".jsonl";
    unsigned warnedAt = 0;
    {
        Stage stage(std::string(BuildPaths::Fixtures()) + "/input");
        ASSERT_TRUE(stage.Rt().LoadBuildList());
        // Declared after the stage, so it is destroyed first at the end of the block, while the
        // runtime it was given still exists.
        TraceWriter trace(stage.Rt());
        ASSERT_TRUE(trace.Open(file));
        ASSERT_TRUE(stage.Rt().LoadSceneNow("one"));
        stage.Frame();
        // Keep the next statement directly below this call: it takes its own line number minus one
        // as the line of the warning.
        Log::Warning("a \"quoted\" warning");
        warnedAt = std::source_location::current().line() - 1;
        Trace::Event("list.done");
        // Canvas/Button sits at (440, 360) and has an event trigger.
        stage.Tap({440, 360});
    }
    // Must not reach the file; the count of six lines below would show it.
    Log::Warning("after the trace was closed");
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // A line that is not valid JSON makes parse throw, which fails the test.
    for (std::string l; std::getline(in, l);)
        lines.push_back(nlohmann::json::parse(l));
    // Scene, log, event, pointer-down, pointer-up and click. This has to be an ASSERT because the
    // checks below index into the lines.
    ASSERT_EQ(lines.size(), 6u);
    // Frame 0, because the scene was loaded before the first step.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"frame":0,"type":"scene","name":"one","index":0})"));
    // The place that wrote the line is a field of its own; the text is exactly what was written.
    EXPECT_EQ(lines[1], (nlohmann::json{{"frame", 1},
                                        {"type", "log"},
                                        {"level", "warning"},
                                        {"text", "a \"quoted\" warning"},
                                        {"file", "tests/platform/input/input_script_test.cpp"},
                                        {"line", warnedAt}}));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"frame":1,"type":"event","id":"list.done"})"));
    // Tap steps one frame for the press and one for the release, so after frame 1 they fall in
    // frames 2 and 3, and the click comes with the release.
    EXPECT_EQ(lines[3],
              nlohmann::json::parse(
                  R"({"frame":2,"type":"pointer","event":"pointer-down","target":"Canvas/Button"})"));
    EXPECT_EQ(lines[4]["event"], "pointer-up");
    EXPECT_EQ(lines[5]["event"], "click");
    EXPECT_EQ(lines[5]["frame"], 3);
    std::filesystem::remove(file);
}

} // namespace
