/*
 * Follows the rate prompt from counting to showing through scene events, reading the result from
 * the rating manager and the saved count. Counters in the scene add to one shared count, and an
 * ask event shows the prompt only once that count is due, unless it is the kind that always shows
 * it.
 */
#include <gtest/gtest.h>

#include "components_support.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "rating/RateGameManager.h"
#include "rating/RatePersister.h"

using namespace Talvero;
using namespace ComponentsTest;

namespace {

// The prompt is due at a count of 2 in this fixture.
TEST(RatePromptComponents, CountingRaisesItsEventOnceDueAndAskingShowsThePromptWhenDueOrAlways) {
    Stage s("rate");
    auto& rate = *TalEngine::Instance()->GetSystem<RateGameManager>();
    auto& saved = *TalEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<RatePersister>();

    s.Send("ev_ask");
    s.Frames();
    EXPECT_FALSE(rate.IsShown()) << "nothing counted yet";
    s.Send("ev_paid_too");
    EXPECT_EQ(saved.RateGameCount(), 0) << "an inactive counter counts nothing";

    s.Send("ev_paid");
    EXPECT_EQ(HeardCount("ev_rate_due"), 0);
    s.Send("ev_wake");
    s.Send("ev_paid_too");
    // One from "ev_paid" and one from the awoken counter: both add to the same saved number.
    EXPECT_EQ(saved.RateGameCount(), 2);
    // The awoken counter has no event of its own to raise.
    EXPECT_EQ(HeardCount("ev_rate_due"), 0);
    // The third count. The event is raised although the due count of 2 was reached earlier, by the
    // other counter.
    s.Send("ev_paid");
    EXPECT_EQ(HeardCount("ev_rate_due"), 1);

    s.Send("ev_ask");
    EXPECT_TRUE(rate.IsShown());
    // Showing the prompt is what resets the count, before any button is pressed.
    EXPECT_EQ(saved.RateGameCount(), 0);
    rate.OnButtonPress("close");
    s.Frames(2);
    ASSERT_FALSE(rate.IsShown());

    s.Send("ev_ask");
    EXPECT_FALSE(rate.IsShown()) << "the count starts again after showing";
    s.Send("ev_ask_anyway");
    EXPECT_TRUE(rate.IsShown());
}

} // namespace
