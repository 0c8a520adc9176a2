#include <gtest/gtest.h>

#include "components_support.h"
#include "pretend/components/PtdPuzzleable.h"

using namespace Talvero;
using namespace ComponentsTest;

namespace {

TEST(Puzzleable, RaisesOnceInTheFirstFrameThatEveryTappableRestsSolvedAndAgainAfterAReload) {
    Stage s("puzzle");
    EXPECT_TRUE(s.log.Contains("ptd puzzleable on Lock has an entry that is not a solve condition"));
    // An empty puzzle is solved at its first update.
    EXPECT_EQ(HeardCount("ev_nothing_to_solve"), 1);

    s.TapOn("Red");
    s.TapOn("Red");
    EXPECT_EQ(HeardCount("ev_solved"), 0);
    s.TapOn("Blue");
    EXPECT_EQ(HeardCount("ev_solved"), 1);
    // Off its solved state and back again: solved stays solved for the scene.
    s.TapOn("Red");
    s.TapOn("Red");
    s.TapOn("Red");
    EXPECT_EQ(HeardCount("ev_solved"), 1);
    EXPECT_TRUE(s.Get<PtdPuzzleable>("Lock")->IsSolved());

    s.Leave("elsewhere");
    Heard().clear();
    s.Leave("puzzle");
    EXPECT_EQ(HeardCount("ev_solved"), 1);
}

} // namespace
