// Checks what the scripted round (round.txt, run by the e2e_round_play test) left behind: the
// save file, the trace of scenes, events and log lines, and the screenshots of every scene.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;

namespace {

const std::string Round = std::string(BuildPaths::E2eRuns()) + "/round";
const std::vector<std::string> Aisles = {"fruit", "vegetables", "bakery", "dairy"};

// One run of round.txt per window size, each in its own folder named after the size.
const std::vector<std::string> Sizes = {"1280x720", "2560x1080", "720x1280"};

class RoundOutput : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { s_trace = SharedTrace(Dir() + "/trace.jsonl"); }
    std::string Dir() const { return Round + "/" + GetParam(); }
    std::vector<TraceRecord> s_trace;
};

TEST_P(RoundOutput, SavedProgressIsOneCheckout) {
    EXPECT_EQ(ReadText(Dir() + "/data/larkmoorsupermarket.txt"), R"({"m_progress":1})");
}

TEST_P(RoundOutput, ScenesFollowTheRound) {
    std::vector<std::string> scenes;
    for (const TraceRecord& r : s_trace)
        if (r.type == "scene") scenes.push_back(r.text);
    const std::vector<std::string> expected = {
        "menu",         "lobby",       "aisle_fruit", "lobby",      "aisle_vegetables", "lobby",
        "aisle_bakery", "lobby",       "aisle_dairy", "lobby",      "cashier",          "payment",
        "lobby",        "aisle_fruit", "lobby",       "aisle_fruit"};
    EXPECT_EQ(scenes, expected);
}

TEST_P(RoundOutput, EveryAisleAnswersEachDropThenCompletesOnce) {
    for (const std::string& aisle : Aisles) {
        SCOPED_TRACE(aisle);
        std::vector<std::string> events = Events(SceneVisit(s_trace, "aisle_" + aisle, 0));
        // Every good that reached the cart gets its answer at once, named after the good, until the
        // list is done (a first round lists one good per aisle); later drops are not judged.
        int right = 0, wrong = 0, unjudged = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind("ev_cart_", 0) != 0) continue;
            const std::string good = events[i].substr(8);
            const std::string next = i + 1 < events.size() ? events[i + 1] : "";
            if (right == 1) {
                EXPECT_EQ(next.rfind("ev_result_", 0), std::string::npos)
                    << events[i] << " judged after the list";
                ++unjudged;
            } else if (next == "ev_result_right_" + good) {
                ++right;
            } else if (next == "ev_result_wrong_" + good) {
                ++wrong;
            } else {
                ADD_FAILURE() << events[i] << " answered by " << next;
            }
        }
        // A first round lists one good per aisle; the shelf holds eight more.
        EXPECT_EQ(right, 1);
        EXPECT_GE(wrong + unjudged, 1);
        EXPECT_EQ(Count(events, "ev_list_done"), 1);
        EXPECT_EQ(Count(events, "ev_leave_aisle"), 1);
        const auto done = std::find(events.begin(), events.end(), "ev_list_done");
        const auto rightAt = std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("ev_result_right_", 0) == 0;
        });
        EXPECT_LT(rightAt, done) << "the list was done before its good arrived";
    }
}

TEST_P(RoundOutput, LobbyStartsAGameClosesFinishedAislesAndOpensTheCashierWhenAllAreDone) {
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE("lobby visit " + std::to_string(visit));
        std::vector<std::string> events = Events(SceneVisit(s_trace, "lobby", visit));
        const bool newGame = visit == 0 || visit == 5;
        EXPECT_EQ(Count(events, "ev_newgame"), newGame ? 1 : 0);
        EXPECT_EQ(Count(events, "ev_continue_game"), newGame ? 0 : 1);
        EXPECT_EQ(Count(events, "ev_all_aisles_done"), visit == 4 ? 1 : 0);
    }
}

TEST_P(RoundOutput, CashierScansEveryGoodOfTheCart) {
    std::vector<std::string> events = Events(SceneVisit(s_trace, "cashier", 0));
    std::vector<std::string> placed = Events(SceneVisit(s_trace, "cashier", 0), "ev_placed_");
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"ev_placed_0", "ev_placed_1", "ev_placed_2", "ev_placed_3"}));
    EXPECT_EQ(Count(events, "ev_scan"), 4);
    EXPECT_EQ(Count(events, "ev_scan_done"), 4);
    EXPECT_EQ(Count(events, "ev_all_scanned"), 1);
    EXPECT_EQ(events.back(), "ev_to_payment");
}

TEST_P(RoundOutput, PaymentTakesTheMoneyGivesChangeAndEndsTheGame) {
    std::vector<std::string> events = Events(SceneVisit(s_trace, "payment", 0));
    const std::regex pay("ev_pay_(2000|1000)");
    long paid = std::count_if(events.begin(), events.end(),
                              [&](const std::string& e) { return std::regex_match(e, pay); });
    EXPECT_GE(paid, 1);
    EXPECT_EQ(Count(events, "ev_all_taken") + Count(events, "ev_all_taken_change"), 1);
    EXPECT_GE(Count(events, "ev_change_taken"), 1);
    EXPECT_EQ(Count(events, "ev_changes_done"), 1);
    EXPECT_EQ(Count(events, "ev_game_done"), 1);
}

TEST_P(RoundOutput, NextRoundListsTwoGoods) {
    std::vector<TraceRecord> visit = SceneVisit(s_trace, "aisle_fruit", 1);
    bool tapped = std::any_of(visit.begin(), visit.end(), [](const TraceRecord& r) {
        return r.type == "pointer" && r.text.find("Rows/Container2") != std::string::npos;
    });
    EXPECT_TRUE(tapped) << "the second list row of the next round was not reached";
}

TEST_P(RoundOutput, ComingBackToAnAisleShowsWhatWasFoundAndJudgesNothingAgain) {
    // The apple was dragged on the next round's first visit; it is listed or not, at random.
    std::vector<std::string> first = Events(SceneVisit(s_trace, "aisle_fruit", 1), "ev_result_");
    std::vector<std::string> again = Events(SceneVisit(s_trace, "aisle_fruit", 2));
    std::vector<std::string> found = Events(SceneVisit(s_trace, "aisle_fruit", 2), "ev_found_right_");
    ASSERT_EQ(first.size(), 1u);
    const bool right = first[0] == "ev_result_right_apple";
    EXPECT_EQ(found, right ? std::vector<std::string>{"ev_found_right_apple"} : std::vector<std::string>{});
    EXPECT_EQ(Count(again, "ev_result_right_apple") + Count(again, "ev_result_wrong_apple"), 0);
}

TEST_P(RoundOutput, LogHasNoErrors) {
    for (const TraceRecord& r : s_trace)
        if (r.type == "log") {
            EXPECT_NE(r.level, "error") << r.text;
        }
}

struct Sample {
    const char* what;
    float x, y;
    const char* colour;
    // The screen edge the object keeps to (-1 left or bottom, 1 right or top, 0 the centre); the
    // lobby's street starts at the left edge.
    int edgeX = 0, edgeY = 0;
    // False where the place depends on how far the street has scrolled, which a wider screen
    // changes: checked at 1920 canvas units across only.
    bool anyWidth = true;
};
struct Shot {
    const char* file;
    std::vector<Sample> samples;
};

TEST_P(RoundOutput, ScreenshotsShowEveryScene) {
    // Canvas points (1920 x 1080 around the centre, y up) of the key objects and their colours,
    // away from what moves or differs between runs (goods on the belt, change, texts). At every
    // size each object is where its place says, in its colour: a stretched picture would miss.
    const std::vector<Shot> shots = {
        {"shot_menu.png",
         {{"play button", -110, -175, "#43a047"},
          {"round sun", -770, 370, "#ffeb3b"},
          {"logo", -200, 330, "#ff9800", 0, 1},
          {"parents' gate", 795, 420, "#78909c", 1, 1}}},
        {"shot_parents.png",
         {{"parents' panel", -300, -265, "#fff8e1"},
          {"sound switch", -340, 50, "#29b6f6"},
          {"star of the rating link", -50, 50, "#fcd852"},
          {"close button", 475, 280, "#e53935"}}},
        {"shot_lobby.png",
         {{"fruit entrance", -420, 55, "#ffd3cf", -1, 0},
          {"vegetables entrance", 56, 55, "#66bb6a", -1, 0},
          {"bunny", 130, -440, "#ffffff"},
          {"right arrow", 850, -445, "#ffcd37", 1, -1},
          {"list board", -934, 30, "#e4b37a", -1, 0}}},
        {"shot_aisle_fruit.png",
         {{"apple", -243, 300, "#f8312f"},
          {"banana", 110, 310, "#fef276"},
          {"red shelf", -405, 125, "#bf5348"},
          {"floor below the shelf", -300, -260, "#ebd3b0"},
          {"list board", -946, 0, "#e3ae78", -1, 0},
          {"home button", 850, 430, "#ab47bc", 1, 1}}},
        {"shot_aisle_fruit_again.png", {{"red shelf", -405, 125, "#bf5348"}}},
        {"shot_aisle_vegetables.png",
         {{"carrot", -243, 300, "#ff7428"}, {"green shelf", -405, 125, "#4c8c4f"}}},
        {"shot_aisle_bakery.png", {{"bread", -243, 300, "#fdd9a0"}, {"brown shelf", -405, 125, "#a87843"}}},
        {"shot_aisle_dairy.png",
         {{"milk carton", -243, 300, "#8dc8f8"}, {"blue shelf", -405, 125, "#3b92b9"}}},
        {"shot_lobby_one_done.png",
         {{"fruit barrier", -300, 13, "#43a047", -1, 0},
          {"closed fruit entrance", -420, 55, "#ffe6e4", -1, 0},
          {"vegetables entrance", 56, 55, "#66bb6a", -1, 0}}},
        {"shot_lobby_done.png",
         {{"cashier counter", 170, 0, "#4db6ac", -1, 0, false},
          // The street went to the cashier: the list folded away but for its tab.
          {"folded list's tab", -945, -290, "#fff8e1", -1, 0}}},
        {"shot_cashier.png",
         {{"belt", -440, -250, "#37474f"},
          {"register", -330, -40, "#ff7347"},
          {"scanner", -120, -140, "#557578"},
          {"cashier", -700, -50, "#9bd6e3"},
          {"coin on the sign", -560, 245, "#f1b53c"},
          {"home button", 850, 430, "#ab47bc", 1, 1}}},
        {"shot_leave_question.png",
         {{"question panel", -300, 150, "#fff8e1"},
          {"yes tick", -270, -170, "#43a047"},
          {"no cross", 270, -170, "#e53935"}}},
        {"shot_payment.png",
         {{"register", -330, -40, "#ff7347"},
          {"change tray rim", -400, -212, "#a1887f"},
          {"message panel", 90, 400, "#fff8e1"},
          {"same cashier", -700, -50, "#9bd6e3"},
          {"home button", 850, 430, "#ab47bc", 1, 1}}},
        {"shot_thanks.png", {{"register", -330, -40, "#ff7347"}, {"message panel", 90, 400, "#fff8e1"}}},
    };
    // The scenes laid out for portrait screens, on the 1080 x 1920 canvas they have there; what a
    // portrait screen crops (the menu's sun, the floor behind the list) is not sampled.
    const std::vector<Shot> portraitShots = {
        {"shot_menu.png",
         {{"play button", -110, -650, "#43a047", 0, -1},
          {"logo", -200, 558, "#ff9800"},
          {"parents' gate", 375, 840, "#78909c", 1, 1}}},
        {"shot_parents.png",
         {{"parents' panel", -300, -265, "#fff8e1"},
          {"sound switch", -340, 50, "#29b6f6"},
          {"star of the rating link", -50, 50, "#fcd852"},
          {"close button", 475, 280, "#e53935"}}},
        {"shot_aisle_fruit.png",
         {{"apple", -353, 555, "#f8312f"},
          {"banana", 0, 565, "#fef276"},
          {"red shelf", -515, 380, "#bf5348"},
          {"list board", -501, -470, "#e3ae78", -1, 0},
          {"home button", 430, 850, "#ab47bc", 1, 1}}},
        {"shot_aisle_fruit_again.png", {{"red shelf", -515, 380, "#bf5348"}}},
        {"shot_aisle_vegetables.png",
         {{"carrot", -353, 555, "#ff7428"}, {"green shelf", -515, 380, "#4c8c4f"}}},
        // The lobby's street keeps its size, its places counted from its left end as in landscape.
        {"shot_lobby.png",
         {{"fruit entrance", 0, 55, "#ffd3cf", -1, 0},
          {"vegetables entrance", 476, 55, "#66bb6a", -1, 0},
          {"bunny", 130, -440, "#ffffff"},
          {"right arrow", 430, -865, "#ffcd37", 1, -1},
          {"list board", -514, 30, "#e4b37a", -1, 0}}},
        {"shot_lobby_one_done.png",
         {{"fruit barrier", 120, 13, "#43a047", -1, 0},
          {"closed fruit entrance", 0, 55, "#ffe6e4", -1, 0},
          {"vegetables entrance", 476, 55, "#66bb6a", -1, 0}}},
        {"shot_lobby_done.png",
         {{"cashier counter", -250, 0, "#4db6ac", -1, 0},
          {"folded list's tab", -525, -600, "#fff8e1", -1, 0}}},
        {"shot_aisle_bakery.png", {{"bread", -353, 555, "#fdd9a0"}, {"brown shelf", -515, 380, "#a87843"}}},
        {"shot_aisle_dairy.png",
         {{"milk carton", -353, 555, "#8dc8f8"}, {"blue shelf", -515, 380, "#3b92b9"}}},
        {"shot_cashier.png",
         {{"belt", -169, 226, "#37474f"},
          {"register", -202, 360, "#ff7347"},
          {"scanner", 47, 300, "#557578"},
          {"cashier", -344, 361, "#9bd6e3"},
          {"coin on the sign", -250, 560, "#f1b53c"},
          {"home button", 430, 850, "#ab47bc"}}},
        {"shot_leave_question.png",
         {{"question panel", -300, 150, "#fff8e1"},
          {"yes tick", -270, -170, "#43a047"},
          {"no cross", 270, -170, "#e53935"}}},
        {"shot_payment.png",
         {{"register", 63, 238, "#ff7347"},
          {"change tray rim", 0, 83, "#a1887f"},
          {"message panel", -411, -278, "#fff8e1"},
          {"same cashier", -270, 229, "#9bd6e3"},
          {"home button", 430, 850, "#ab47bc"}}},
        {"shot_thanks.png", {{"register", 63, 238, "#ff7347"}, {"message panel", -411, -278, "#fff8e1"}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        Picture p;
        ASSERT_TRUE(p.Load(Dir() + "/" + shot.file)) << "missing or unreadable";
        EXPECT_EQ(std::to_string(p.width) + "x" + std::to_string(p.height), GetParam());
        // Not blank: many colours and none covering most of the screen.
        EXPECT_GE(p.CoarseColourCount(), 40);
        EXPECT_LT(p.LargestColourShare(), 0.5);
        const std::vector<Sample>* samples = &shot.samples;
        if (p.height > p.width)
            for (const Shot& portrait : portraitShots)
                if (std::string(portrait.file) == shot.file) {
                    samples = &portrait.samples;
                    p.canvasWidth = 1080;
                    p.canvasHeight = 1920;
                }
        for (const Sample& s : *samples) {
            if (!s.anyWidth && p.width * 1080 > p.height * 1920) continue;
            const Rgb seen = p.MeanAtCanvas(s.x, s.y, s.edgeX, s.edgeY);
            EXPECT_LE(Distance(seen, Hex(s.colour)), 24)
                << s.what << " at (" << s.x << ", " << s.y << ") is " << ToHex(seen) << ", not " << s.colour;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoundOutput, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "At" + info.param; });

} // namespace
