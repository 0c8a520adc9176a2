// Checks what three whole games in a row (store.txt, run by the e2e_store_play tests with a fixed
// random seed) left behind: every aisle of the store played to its end, the lobby's lists naming
// aisles of the store and growing from game to game, three paid games saved, and a screenshot of
// every aisle.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;

namespace {

const std::string Store = std::string(BuildPaths::E2eRuns()) + "/store";
const std::vector<std::string> Sizes = {"1280x720", "2560x1080", "720x1280"};
// The aisles in the order of their numbers on the lobby's list (the pictures aisle1 .. aisle12).
const std::vector<std::string> Aisles = {"fruit", "vegetables", "bakery", "dairy",   "fish",    "toys",
                                         "vege",  "burger",     "fresh",  "makeup", "clothes", "sweets"};

// The trace cut into games: each game ends with its "ev_game_done".
struct Game {
    std::vector<TraceRecord> records;
};

class StoreOutput : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        m_trace = SharedTrace(Dir() + "/trace.jsonl");
        m_games.assign(1, Game());
        for (const TraceRecord& r : m_trace) {
            m_games.back().records.push_back(r);
            if (r.type == "event" && r.text == "ev_game_done") m_games.emplace_back();
        }
    }
    std::string Dir() const { return Store + "/" + GetParam(); }
    std::vector<TraceRecord> m_trace;
    std::vector<Game> m_games;
};

TEST_P(StoreOutput, ThreeGamesArePaidOneAfterTheOtherAndSaved) {
    const std::vector<std::string> events = Events(m_trace);
    // A paid game clears the shopping state: the next lobby visit starts a new one.
    EXPECT_EQ(Count(events, "ev_newgame"), 4);
    EXPECT_EQ(Count(events, "ev_all_aisles_done"), 3);
    EXPECT_EQ(Count(events, "ev_game_done"), 3);
    EXPECT_EQ(ReadText(Dir() + "/data/larkmoorsupermarket.txt"), R"({"m_progress":3})");
    for (const TraceRecord& r : m_trace)
        if (r.type == "log") {
            EXPECT_NE(r.level, "error") << r.text;
        }
}

TEST_P(StoreOutput, EveryAisleIsPlayedToItsEndAndLeftToTheLobby) {
    for (const std::string& aisle : Aisles) {
        SCOPED_TRACE(aisle);
        int visits = 0;
        for (size_t i = 0; i < m_trace.size(); ++i) {
            if (m_trace[i].type != "scene" || m_trace[i].text != "aisle_" + aisle) continue;
            const std::vector<std::string> events = Events(SceneVisit(m_trace, "aisle_" + aisle, visits));
            EXPECT_EQ(Count(events, "ev_list_done"), 1) << "visit " << visits;
            EXPECT_EQ(Count(events, "ev_leave_aisle"), 1) << "visit " << visits;
            const auto next = std::find_if(m_trace.begin() + static_cast<long>(i) + 1, m_trace.end(),
                                           [](const TraceRecord& r) { return r.type == "scene"; });
            ASSERT_NE(next, m_trace.end());
            EXPECT_EQ(next->text, "lobby");
            ++visits;
        }
        EXPECT_GE(visits, 1) << "never played";
    }
}

TEST_P(StoreOutput, TheLobbysListsNameAislesOfTheStoreAndGrowFromGameToGame) {
    ASSERT_GE(m_games.size(), 3u);
    std::vector<size_t> listed;
    std::vector<std::set<std::string>> lists;
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const std::vector<TraceRecord>& records = m_games[g].records;
        std::set<std::string> rows;
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string prefix = "ev_tap_list_aisle";
            if (records[i].type != "event" || records[i].text.rfind(prefix, 0) != 0) continue;
            const int number = std::stoi(records[i].text.substr(prefix.size()));
            ASSERT_TRUE(number >= 1 && number <= static_cast<int>(Aisles.size())) << records[i].text;
            rows.insert(records[i].text);
            // A row takes the child to the aisle it shows.
            const auto next = std::find_if(records.begin() + static_cast<long>(i) + 1, records.end(),
                                           [](const TraceRecord& r) { return r.type == "scene"; });
            ASSERT_NE(next, records.end());
            EXPECT_EQ(next->text, "aisle_" + Aisles[static_cast<size_t>(number - 1)]);
        }
        listed.push_back(rows.size());
        lists.push_back(rows);
        // Each listed aisle was finished before the cashier opened.
        EXPECT_EQ(Count(Events(records), "ev_all_aisles_done"), 1);
    }
    EXPECT_EQ(listed, (std::vector<size_t>{1, 2, 4}));
    EXPECT_NE(lists[1], lists[2]);
}

TEST_P(StoreOutput, EachGameBringsMoreGoodsToTheCashier) {
    std::vector<long> scanned, rightPerAisle;
    for (size_t g = 0; g < 3; ++g) {
        const std::vector<std::string> events = Events(m_games[g].records);
        scanned.push_back(Count(events, "ev_scan_done"));
        // Goods that went into the cart in the aisle played first in this game.
        const auto first = std::find_if(m_games[g].records.begin(), m_games[g].records.end(),
                                        [](const TraceRecord& r) {
                                            return r.type == "scene" && r.text.rfind("aisle_", 0) == 0;
                                        });
        ASSERT_NE(first, m_games[g].records.end());
        long right = 0;
        for (auto r = first + 1; r != m_games[g].records.end() && r->type != "scene"; ++r)
            if (r->type == "event" && r->text.rfind("ev_result_right_", 0) == 0) ++right;
        rightPerAisle.push_back(right);
    }
    EXPECT_TRUE(scanned[0] < scanned[1] && scanned[1] < scanned[2])
        << scanned[0] << " " << scanned[1] << " " << scanned[2];
    EXPECT_TRUE(rightPerAisle[0] < rightPerAisle[1] && rightPerAisle[1] < rightPerAisle[2])
        << rightPerAisle[0] << " " << rightPerAisle[1] << " " << rightPerAisle[2];
}

TEST_P(StoreOutput, ThereIsAScreenshotOfEveryAisleAndOfTheLobbyBeforeEachGame) {
    std::vector<std::string> files;
    for (const std::string& aisle : Aisles)
        files.push_back("shot_" + aisle + ".png");
    for (int g = 1; g <= 4; ++g)
        files.push_back("shot_lobby_game" + std::to_string(g) + ".png");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Picture p;
        ASSERT_TRUE(p.Load(Dir() + "/" + file)) << "missing or unreadable";
        EXPECT_EQ(std::to_string(p.width) + "x" + std::to_string(p.height), GetParam());
        EXPECT_GE(p.CoarseColourCount(), 40);
        EXPECT_LT(p.LargestColourShare(), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StoreOutput, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "At" + info.param; });

} // namespace
