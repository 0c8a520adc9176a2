// Checks what the scripted ads run (ads.txt, run by the e2e_ads_play test) left behind: the
// trace of the consent, the interstitial drawn at a scene change and closed, and the screenshots.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;

namespace {

const std::string Dir = std::string(BuildPaths::E2eRuns()) + "/ads";

// The index of the first log record containing text at or after from, or -1.
long FindLog(const std::vector<TraceRecord>& trace, const std::string& text, long from = 0) {
    // The size is cast to long so that the comparison stays signed, like the indexes, where -1
    // means not found; from itself must not be negative.
    for (long i = from; i < static_cast<long>(trace.size()); ++i)
        if (trace[i].type == "log" && trace[i].text.find(text) != std::string::npos) return i;
    return -1;
}

} // namespace

TEST(AdsOutput, InterstitialIsDrawnAtTheFourthSceneChangeClosedAndPlayGoesOn) {
    std::vector<TraceRecord> trace = ReadTrace(Dir + "/trace.jsonl");
    ASSERT_FALSE(trace.empty());
    long consent = FindLog(trace, "house ads: consent given");
    long drawn = FindLog(trace, "house ads: interstitial drawn: ");
    long closed = FindLog(trace, "house ads: ad closed");
    // Checked before the order: a missing consent gives -1, which any drawn index found would
    // exceed. From here on, each greater-than also proves that its own record was found.
    ASSERT_GE(consent, 0);
    ASSERT_GT(drawn, consent);
    ASSERT_GT(closed, drawn);
    // The search starts one past drawn, or it would find the same record again.
    EXPECT_EQ(FindLog(trace, "house ads: interstitial drawn: ", drawn + 1), -1) << "one interstitial only";

    std::vector<std::string> scenesBefore, scenesAfter;
    // Scene records are split by their place in the trace relative to the drawn ad. With four
    // before it and one after, the ad falls between the fourth scene record and the fifth, that
    // is, during the fourth change.
    for (long i = 0; i < static_cast<long>(trace.size()); ++i)
        if (trace[i].type == "scene") (i < drawn ? scenesBefore : scenesAfter).push_back(trace[i].text);
    EXPECT_EQ(scenesBefore, (std::vector<std::string>{"menu", "lobby", "aisle_fruit", "lobby"}));
    EXPECT_EQ(scenesAfter, std::vector<std::string>{"aisle_fruit"}) << "the game went on after the ad";

    for (const TraceRecord& r : trace)
        if (r.type == "log") {
            EXPECT_NE(r.level, "error") << r.text;
        }
}

TEST(AdsOutput, ScreenshotsShowTheConsentFormTheCardAndItsCloseButton) {
    struct Shot {
        const char* file;
        std::vector<ColourSample> samples;
    };
    // The card is sampled at the same point in the last two pictures, so the close button is
    // checked with the card still up.
    const std::vector<Shot> shots = {
        {"shot_ads_consent.png", {{"form", -500, 0, "#fff8e1"}, {"yes", -330, -180, "#43a047"}}},
        {"shot_ads_interstitial.png",
         {{"card", -500, -120, "#fff8e1"}, {"dimmed lobby", -850, 0, "#3d3940"}}},
        {"shot_ads_close.png", {{"card", -500, -120, "#fff8e1"}, {"close button", 480, 320, "#e53935"}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        Picture p;
        // A picture that fails to load ends the whole test, so the later ones are not compared.
        ASSERT_TRUE(p.Load(Dir + "/" + shot.file)) << "missing or unreadable";
        ExpectColours(p, shot.samples);
    }
}
