// Checks what the rate run (rate_setup.cmake, then the e2e_rate_play test) left behind: the
// consent given at the first start, the prompt asking once the third paid round was counted, the
// store page opened by its tick, the asking ended in the save, and the camera's pictures.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;

namespace {

const std::string Dir = std::string(BuildPaths::E2eRuns()) + "/rate";
const std::string StoreLink =
    "link:https://play.google.com/store/apps/details?id=com.larkmoorkids.supermarket";

TEST(RateOutput, TheThirdPaidRoundBringsThePromptAndItsTickOpensTheStorePageOnce) {
    const std::vector<TraceRecord> trace = ReadTrace(Dir + "/trace.jsonl");
    ASSERT_FALSE(trace.empty());
    auto paid = std::find_if(trace.begin(), trace.end(), [](const TraceRecord& r) {
        return r.type == "event" && r.text == "ev_game_done";
    });
    ASSERT_NE(paid, trace.end());
    std::vector<TraceRecord> afterPaying(paid, trace.end());
    const std::vector<std::string> links = Events(afterPaying, "link:");
    EXPECT_EQ(links, std::vector<std::string>{StoreLink});
    for (const TraceRecord& r : trace)
        EXPECT_NE(r.level, "error") << r.text;

    EXPECT_EQ(ReadText(Dir + "/data/privacypolicy.txt"), R"({"m_firstStart":false})");
    EXPECT_EQ(ReadText(Dir + "/data/ratedata.txt"), R"({"m_stopRateGame":true,"m_counter":0})");
    EXPECT_EQ(ReadText(Dir + "/data/larkmoorsupermarket.txt"), R"({"m_progress":1})");
}

TEST(RateOutput, ScreenshotsShowThePromptOverTheLobbyAndTheLobbyAfterTheAnswer) {
    const struct {
        const char* file;
        std::vector<ColourSample> samples;
    } shots[] = {
        {"shot_rate.png",
         {{"prompt panel", -300, 150, "#fff8e1"},
          {"yes tick", -170, -235, "#43a047"},
          {"dimmed bunny", 130, -440, "#7a7877"}}},
        {"shot_rate_answered.png", {{"bunny", 130, -440, "#ffffff"}}},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        Picture p;
        ASSERT_TRUE(p.Load(Dir + "/" + shot.file)) << "missing or unreadable";
        ExpectColours(p, shot.samples);
    }
}

TEST(RateOutput, TheCameraKeepsTwoPicturesOfTheScreenUnderFreshNames) {
    const std::filesystem::path folder = Dir + "/home/Pictures/Larkmoor Supermarket";
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    const std::string prefix = "larkmoor_supermarket_";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The prefix, a unique identifier in its 36-character form, ".png".
        ASSERT_EQ(name.size(), prefix.size() + 36 + 4);
        EXPECT_EQ(name.rfind(prefix, 0), 0u);
        EXPECT_EQ(name.substr(name.size() - 4), ".png");
        Picture p;
        ASSERT_TRUE(p.Load((folder / name).string()));
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        // The lobby itself, not the flash that answers the tap.
        EXPECT_GE(p.CoarseColourCount(), 40);
        EXPECT_LE(Distance(p.MeanAtCanvas(130, -440), Hex("#ffffff")), 24) << "the bunny";
    }
}

} // namespace
