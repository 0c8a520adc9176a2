/*
 * Checks when the rating prompt may show and what each answer leaves behind. AddCount raises a
 * saved counter, Show(true) obeys its threshold while Show(false) passes over it, and
 * OnButtonPress closes the prompt after a press animation, which the tests let pass with ten
 * frames. An answer of ok or no is stored in the data folder and also blocks Show(false), in the
 * next run too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rating/RateGameManager.h"
#include "rating/RatePersister.h"
#include "rating_support.h"

using namespace Talvero;
using RatingTest::GameRun;

namespace {

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.larkmoorkids.supermarket";

struct RateGame : ::testing::Test {
    RatingTest::TempFolder data{"rate"};

    static bool Opened(const GameRun& run, const std::string& url) {
        // True for exactly one opening; none and a repeated one both give false, so a negative
        // check does not tell them apart.
        return std::count(run.events.begin(), run.events.end(), "link:" + url) == 1;
    }
};

TEST_F(RateGame, FirstStartWritesTheDefaultRecord) {
    GameRun run(data.path);
    EXPECT_EQ(RatingTest::ReadText(data.File("ratedata.txt")), R"({"m_stopRateGame":false,"m_counter":0})");
    EXPECT_EQ(run.System<RateGameManager>().Url(), kStorePage);
}

TEST_F(RateGame, PromptIsDueAtTheThresholdAndShowingStartsTheCountAgain) {
    GameRun run(data.path);
    auto& rate = run.System<RateGameManager>();
    auto& saved = run.Persister<RatePersister>();
    ASSERT_EQ(rate.m_showCounter, 3);

    rate.AddCount();
    rate.AddCount();
    EXPECT_FALSE(rate.IsExceedCounter());
    // With the count at 2 of 3 the prompt is refused, and the refusal leaves the count alone; the
    // third AddCount then reaches the threshold.
    rate.Show(true);
    EXPECT_FALSE(rate.IsShown());
    EXPECT_EQ(saved.RateGameCount(), 2);

    rate.AddCount();
    EXPECT_TRUE(rate.IsExceedCounter());
    rate.Show(true);
    EXPECT_TRUE(rate.IsShown());
    EXPECT_EQ(saved.RateGameCount(), 0);

    rate.OnButtonPress("close");
    run.Frames(10);
    EXPECT_FALSE(rate.IsShown());
    // The count is 0 here, so the prompt can appear just because Show(false) ignores the
    // threshold.
    rate.Show(false);
    EXPECT_TRUE(rate.IsShown());
}

TEST_F(RateGame, CloseOnlyPostpones) {
    GameRun run(data.path);
    auto& rate = run.System<RateGameManager>();
    rate.Show(false);
    rate.OnButtonPress("close");
    run.Frames(10);
    EXPECT_FALSE(rate.IsShown());
    EXPECT_FALSE(rate.IsStopShowRate());
    EXPECT_FALSE(Opened(run, kStorePage));
    rate.AddCount();
    EXPECT_EQ(run.Persister<RatePersister>().RateGameCount(), 1);
}

// Yes opens the store page once however often it is tapped; yes and no both end the asking,
// also in the next run.
TEST_F(RateGame, AnAnswerEndsTheAskingForGood) {
    for (std::string answer : {"ok", "no"}) {
        SCOPED_TRACE(answer);
        // Each answer gets its own folder, since the stop stored by the first would keep the
        // prompt from showing for the second.
        RatingTest::TempFolder folder{"rate_answer"};
        {
            GameRun run(folder.path);
            auto& rate = run.System<RateGameManager>();
            rate.Show(false);
            rate.OnButtonPress(answer);
            rate.OnButtonPress(answer);
            EXPECT_TRUE(rate.IsShown()) << "the press animation plays first";
            run.Frames(10);
            EXPECT_FALSE(rate.IsShown());
            EXPECT_TRUE(rate.IsStopShowRate());
            EXPECT_EQ(Opened(run, kStorePage), answer == "ok");
            // Counting ends with the answer as well, so the saved counter stays at 0.
            rate.AddCount();
            EXPECT_EQ(run.Persister<RatePersister>().RateGameCount(), 0);
        }
        EXPECT_EQ(RatingTest::ReadText(folder.File("ratedata.txt")),
                  R"({"m_stopRateGame":true,"m_counter":0})");
        GameRun next(folder.path);
        auto& rate = next.System<RateGameManager>();
        rate.Show(false);
        EXPECT_FALSE(rate.IsShown());
    }
}

TEST_F(RateGame, WithoutAStorePageThePromptNeverShows) {
    GameRun run(data.path);
    auto& rate = run.System<RateGameManager>();
    rate.m_rateGameUrlAndroid.clear();
    // The address is already empty when this start runs; Show(false) then rules out the counter as
    // the reason for the missing prompt.
    rate.StartSystem(run.Engine());
    rate.Show(false);
    EXPECT_FALSE(rate.IsShown());
}

TEST_F(RateGame, AnUnreadableFileIsKeptAsideAndCountingStartsAfresh) {
    RatingTest::WriteText(data.File("ratedata.txt"), "{\"m_stopRateGame\":tr");
    GameRun run(data.path);
    EXPECT_EQ(RatingTest::ReadText(data.File("ratedata.txt.corrupt")), "{\"m_stopRateGame\":tr");
    EXPECT_FALSE(run.System<RateGameManager>().IsStopShowRate());
    EXPECT_EQ(run.Persister<RatePersister>().RateGameCount(), 0);
}

} // namespace
