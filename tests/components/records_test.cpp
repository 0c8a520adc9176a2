/*
 * Checks the components that count, roll random numbers, and record and track values on the
 * "records" scene. Events sent by a test make them act within the broadcast, so most results are
 * read without stepping a frame. Recorders write to a store and trackers raise events from what it
 * holds; the later tests leave the scene and restart the app to tell saved records from temporary
 * ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "components_support.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/Random.h"
#include "pretend/PtdPersister.h"
#include "pretend/components/PtdCounter.h"

using namespace Talvero;
using namespace ComponentsTest;

namespace {

// Looked up on each call, so that no reference is carried over a restart of the app.
PtdPersister& Persister() {
    return *TalEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<PtdPersister>();
}

int RecordOf(const SaveObjectData& store, const std::string& id) {
    int n = 0;
    // Gives -1 when the store has no number under the id, which keeps a missing record apart from
    // a count of 0.
    return store.TryGetInt(id, n) ? n : -1;
}

struct CounterCase {
    const char* name;
    std::vector<std::string> events;
    int count;
    // How many times the event is raised, not whether it is. With six adds it is raised at 5 and
    // again at 6, so 2.
    int exceeded;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class Counter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counter, CountsTheFirstMatchingDeltaAndRaisesWhileAtOrAboveTheMaximum) {
    Stage s("records");
    for (const std::string& ev : GetParam().events)
        s.Send(ev);
    EXPECT_EQ(s.Get<PtdCounter>("Counter")->Count(), GetParam().count);
    EXPECT_EQ(HeardCount("ev_exceeded"), GetParam().exceeded);
}

using V = std::vector<std::string>;
// In the reset case the count goes 1, 2, 2: each reset clears it before adding its 2, so two
// resets do not make 4. With the maximum lowered to 3, only the third add raises the event.
INSTANTIATE_TEST_SUITE_P(Cases, Counter,
                         ::testing::Values(CounterCase{"below_max", V(4, "ev_add"), 4, 0},
                                           CounterCase{"at_max_and_past_it", V(6, "ev_add"), 6, 2},
                                           CounterCase{"reset_first_always_leaves_its_delta",
                                                       V{"ev_add", "ev_reset_two", "ev_reset_two"}, 2, 0},
                                           CounterCase{"lowered_max",
                                                       V{"ev_max_3", "ev_add", "ev_add", "ev_add"}, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Counter, NegativeMaximumIsReportedNamingTheObjectAndStillCounts) {
    Stage s("records");
    s.Send("ev_max_negative");
    EXPECT_TRUE(s.log.Contains("ptd counter on Counter has a maximum below 0 (-1)"));
    s.Send("ev_add");
    EXPECT_EQ(HeardCount("ev_exceeded"), 1);
}

TEST(RandomNumber, SendsAtStartAndOnEachReceiverWithBothEndsOfTheRangeIncluded) {
    // Set before the stage is made, so the roll sent at scene start is seeded as well.
    Platform::Random::SetSeedOverride(7);
    Stage s("records");
    // [3, 3] at start.
    EXPECT_EQ(HeardCount("ev_startrandom3"), 1);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        s.Send("ev_roll");
    for (const std::string& h : Heard())
        if (h.starts_with("ev_rolled_")) seen.insert(h);
    Platform::Random::SetSeedOverride(std::nullopt);
    // Comparing the whole set shows both that each value from 1 to 6 turned up in the 200 rolls
    // and that nothing outside the range did.
    EXPECT_EQ(seen, (std::set<std::string>{"ev_rolled_1", "ev_rolled_2", "ev_rolled_3", "ev_rolled_4",
                                           "ev_rolled_5", "ev_rolled_6"}));
}

TEST(Recorders, NumberRecordsCountEachHitAndReceiversWithoutIdsDoNothing) {
    Stage s("records");
    for (int i = 0; i < 3; ++i)
        s.Send("ev_visit");
    EXPECT_EQ(RecordOf(Persister().GetRecord(), "visits"), 3);
    EXPECT_EQ(HeardCount("ev_recorded"), 3);
    // The receiver without an id must neither record nor raise its event.
    EXPECT_EQ(HeardCount("ev_never"), 0);
}

TEST(Trackers, OneTimeEntryFiresOnceForTheLifeOfTheSaveRepeatableOnEveryTrack) {
    Stage s("records");
    s.Send("ev_track");
    // Nothing is recorded yet, so tracking raises nothing.
    EXPECT_EQ(HeardCount("ev_two_visits"), 0);
    for (int i = 0; i < 3; ++i)
        s.Send("ev_visit");
    s.Send("ev_track");
    s.Send("ev_track");
    // With three visits recorded, the two track events give one hit for the one-time entry and two
    // for the repeatable one.
    EXPECT_EQ(HeardCount("ev_three_visits"), 1);
    EXPECT_EQ(HeardCount("ev_two_visits"), 2);

    // Leaving saves the scene; the restart then reads that save and clears the heard events, so
    // the counts below belong to the new run alone.
    s.Leave("elsewhere");
    s.Restart("records");
    // Tracked at start: the one-time entry stays quiet after the restart.
    EXPECT_EQ(HeardCount("ev_three_visits"), 0);
    EXPECT_EQ(HeardCount("ev_two_visits"), 1);
    EXPECT_EQ(RecordOf(Persister().GetRecord(), "visits"), 3);
}

TEST(Trackers, TemporaryRecordsLastForOnePlay) {
    Stage s("records");
    s.Send("ev_visit_now");
    s.Send("ev_track");
    EXPECT_EQ(HeardCount("ev_visited_now"), 1);
    // The tracker has just seen this record, yet it is absent from the persister's record, the one
    // that does keep "visits".
    EXPECT_EQ(RecordOf(Persister().GetRecord(), "visits_now"), -1);
    s.Leave("elsewhere");
    s.Restart("records");
    EXPECT_EQ(HeardCount("ev_visited_now"), 0);
}

TEST(Trackers, StringRecordedInOneSceneIsReplayedAsAnEventInAnother) {
    Stage s("records");
    s.Send("ev_fruit_apple");
    s.Send("ev_fruit_pear");
    s.Leave("elsewhere");
    // Only the later of the two recorded strings is the last event heard in the new scene.
    EXPECT_EQ(Heard().back(), "ev_fruit_pear");
    EXPECT_TRUE(s.log.Contains("ptd tracker on Replay: nothing recorded under \"never_written\" yet"));

    // Starts straight in the other scene with nothing recorded in this run, so the event can come
    // only from the save.
    s.Restart("elsewhere");
    EXPECT_EQ(HeardCount("ev_fruit_pear"), 1);
}

} // namespace
