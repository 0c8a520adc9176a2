#include <gtest/gtest.h>

#include <string>

#include "components_support.h"
#include "platform/Graphics.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdCounter.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/PtdPoolable.h"
#include "pretend/components/PtdStackCloner.h"

using namespace Talvero;
using namespace ComponentsTest;
using Platform::Vec2;

namespace {

// Each object of the scene carries one component with settings it cannot work with.
TEST(BadSettings, EachIsALineNamingTheObjectAndTheComponentAndTheSceneGoesOn) {
    Stage s("broken");
    for (const char* line : {
             "ptd poolable on EmptyPool has an empty pool",
             "ptd cloneable on NoCopyTemplate has no reference or clone area, it shows no copies",
             "ptd particle controller on NoBits has no sprites, its particles show nothing",
             "ptd particle controller on NoBits has no template with an image, it makes no particles",
             "ptd stack cloner on NoLayers has no places for layers (a reference, a container and a count "
             "above 0)",
             "ptd stackable on SlantedStack has an axis that is neither horizontal nor vertical, its "
             "children stay put",
             "ptd sequential on NoSteps has no steps",
             "ptd arrayable on NoPicture has no target image, it shows nothing",
             "ptd selection on NoCells has no reference image, it shows nothing",
             "ptd counter on Counter has a maximum below 0 (-2)",
             "ptd tracker on Tracker: nothing recorded under \"never_written\" yet",
         })
        EXPECT_TRUE(s.log.Contains(line)) << line;

    // Every component hears its events, is tapped and updated, and the scene still plays.
    for (int round = 0; round < 2; ++round) {
        s.Send("ev_go");
        s.Send("red", "creams");
        s.Send("ev_back");
        s.TapOn("NoLayers");
        s.TapOn("NoCells");
        s.Frames(8);
    }
    s.Send("ev_still_here");
    EXPECT_EQ(Heard().back(), "ev_still_here");

    // The pool with nothing in it has run out; the others stay as they were.
    EXPECT_EQ(HeardCount("ev_ran_out"), 2);
    EXPECT_EQ(s.Get<PtdPoolable>("EmptyPool")->ReleasedCount(), 0);
    EXPECT_TRUE(s.Get<PtdParticleController>("NoBits")->GetParticles().empty());
    EXPECT_TRUE(s.Get<PtdStackCloner>("NoLayers")->Stacking().empty());
    EXPECT_EQ(s.Pos("SlantedStack/P"), Vec2(7, 9));
    EXPECT_EQ(HeardCount("ev_steps_done"), 1);
    EXPECT_EQ(HeardCount("apple"), 0);
    EXPECT_EQ(HeardCount("ev_tracked"), 0);
    // A maximum below 0 is reached by every count.
    EXPECT_EQ(HeardCount("ev_exceeded"), 2);

    // And it loads again after a visit elsewhere, with the same lines.
    s.Leave("elsewhere");
    s.log.Clear();
    s.Leave("broken");
    EXPECT_TRUE(s.log.Contains("ptd poolable on EmptyPool has an empty pool"));
    EXPECT_EQ(HeardCount("ev_steps_done"), 2);
}

} // namespace
