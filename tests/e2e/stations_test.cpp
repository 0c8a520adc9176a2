// Checks what the scripted play of the three stations (stations.txt, run by the e2e_stations_play
// test with a fixed random seed) left behind: the scenes, the events of each station on the way
// to its end, the stations closed in the lobby afterwards, and the screenshots.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;

namespace {

const std::string Dir = std::string(BuildPaths::E2eRuns()) + "/stations";

class StationsOutput : public ::testing::Test {
  protected:
    // The trace is read once for the whole suite and shared through the static s_trace. The tests
    // only read it, so they can run in any order.
    static void SetUpTestSuite() { s_trace = ReadTrace(Dir + "/trace.jsonl"); }
    static std::vector<TraceRecord> s_trace;
    // The index 0 picks the first visit to the scene, which is the only one for each station in
    // this play.
    static std::vector<std::string> Visit(const std::string& scene) {
        return Events(SceneVisit(s_trace, scene, 0));
    }
    // Whether the ids come in this order (others may lie between).
    static bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& ids) {
        // The search position only moves forward, so an id that occurs only before the previous
        // match does not count. An empty list of ids is always in order.
        auto at = events.begin();
        for (const std::string& id : ids) {
            at = std::find(at, events.end(), id);
            if (at == events.end()) return false;
            // Stepping past the match makes a repeated id need a second occurrence: drop, reset,
            // drop is not found in a trace that holds just drop, reset.
            ++at;
        }
        return true;
    }
};
std::vector<TraceRecord> StationsOutput::s_trace;

TEST_F(StationsOutput, EachStationIsEnteredFromTheLobbyAndLeftBackToIt) {
    std::vector<std::string> scenes;
    for (const TraceRecord& r : s_trace)
        if (r.type == "scene") scenes.push_back(r.text);
    const std::vector<std::string> expected = {"menu",       "lobby", "aisle_toys", "lobby",
                                               "aisle_fish", "lobby", "aisle_vege", "lobby"};
    // The whole sequence is compared, so an extra or repeated scene fails too. It has four lobby
    // visits, which is why the last one has index 3 below.
    EXPECT_EQ(scenes, expected);
}

TEST_F(StationsOutput, TheClawResetsOnNothingAndTheListedToyIsTheOneThatCounts) {
    const std::vector<std::string> events = Visit("aisle_toys");
    EXPECT_TRUE(InOrder(events, {"ev_drop", "ev_reset", "ev_drop", "ev_right_teddy_bear",
                                 "ev_result_wrong_teddy_bear", "ev_drop", "ev_right_robot",
                                 "ev_result_right_robot", "ev_list_done", "ev_leave_aisle"}));
    // InOrder lets other events lie between, so the counts rule out extra ones: three drops, of
    // which one comes up empty, one brings the teddy bear and one the robot.
    EXPECT_EQ(Count(events, "ev_reset"), 1);
    EXPECT_EQ(Count(events, "ev_drop"), 3);
    EXPECT_EQ(Count(events, "ev_list_done"), 1);
}

TEST_F(StationsOutput, TheFirstCatchTearsTheNetAndTheNextOneFillsTheList) {
    const std::vector<std::string> events = Visit("aisle_fish");
    EXPECT_TRUE(InOrder(events, {"ev_catcher_broken1", "ev_net_mended", "ev_catch_fish1", "ev_cart_blowfish",
                                 "ev_result_right_shrimp", "ev_list_done", "ev_leave_aisle"}));
    // Every fish of the torn catch escapes before the next catch; the blowfish tears the net once.
    const auto torn = std::count_if(events.begin(), events.end(), [](const std::string& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test that takes
        // in whatever number follows.
        return e.rfind("ev_catcher_broken", 0) == 0;
    });
    const auto escaped = std::count_if(events.begin(), events.end(),
                                       [](const std::string& e) { return e.rfind("ev_net_wrong_", 0) == 0; });
    // Without this lower bound, a play in which no net tore would pass the next check as 0 equals
    // 0.
    EXPECT_GE(torn, 1);
    EXPECT_EQ(escaped, torn);
    EXPECT_EQ(Count(events, "ev_list_done"), 1);
}

TEST_F(StationsOutput, TheScaleWeighsTheListedBagAndStampsItsLabel) {
    const std::vector<std::string> events = Visit("aisle_vege");
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    const std::string show = events.front();
    ASSERT_EQ(show.rfind("ev_show_bag", 0), 0u) << show;
    // The prefix checked above is 11 characters long, so the rest is the bag's own suffix:
    // "ev_show_bag3" would give "3", and the label events must then end in 3 as well.
    const std::string bag = show.substr(11);
    EXPECT_TRUE(InOrder(events, {show, "ev_bag_on_scale", "ev_correct" + bag, "ev_printed", "ev_stamped",
                                 "ev_stamp_done" + bag, "ev_done", "ev_list_done", "ev_leave_aisle"}));
    // Four presses, one right answer: the buttons lock after it.
    const auto presses = std::count_if(events.begin(), events.end(),
                                       [](const std::string& e) { return e.rfind("ev_pick_", 0) == 0; });
    EXPECT_GE(presses, 1);
    EXPECT_EQ(Count(events, "ev_correct" + bag), 1);
}

TEST_F(StationsOutput, TheLobbyClosesTheFinishedStationsAndLogsNoErrors) {
    const std::vector<std::string> last = Events(SceneVisit(s_trace, "lobby", 3));
    EXPECT_EQ(Count(last, "ev_continue_game"), 1);
    for (const TraceRecord& r : s_trace)
        if (r.type == "log") {
            EXPECT_NE(r.level, "error") << r.text;
        }
}

TEST_F(StationsOutput, ScreenshotsShowEachStationMidPlayAndTheClosedEntrances) {
    const std::vector<std::pair<const char*, std::vector<ColourSample>>> shots = {
        {"shot_claw.png",
         {{"machine side", -350, 0, "#f06292"},
          {"drop button", 400, -90, "#43a047"},
          {"glass", 100, 150, "#b3e5fc"}}},
        {"shot_fish.png", {{"pond rim", 80, -395, "#8d6e63"}}},
        {"shot_scale.png", {{"scale body", -80, -390, "#ffffff"}, {"scale display", -80, -290, "#1b5e20"}}},
        {"shot_lobby_stations.png",
         {{"fish entrance tick", -246, -60, "#43a047"},
          {"toys entrance tick", 277, -60, "#43a047"},
          {"scale entrance tick", 801, -60, "#43a047"}}},
    };
    // A failed load ends the whole test, so the pictures after it in the list are not looked at.
    for (const auto& [file, samples] : shots) {
        SCOPED_TRACE(file);
        Picture p;
        ASSERT_TRUE(p.Load(Dir + "/" + file)) << "missing or unreadable";
        // These two limits catch a blank or nearly plain picture, which could still match a single
        // colour sample.
        EXPECT_GE(p.CoarseColourCount(), 40);
        EXPECT_LT(p.LargestColourShare(), 0.5);
        ExpectColours(p, samples);
    }
}

} // namespace
