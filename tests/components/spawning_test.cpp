/*
 * Checks the components that show, hand out, remove and bring back objects, all in the scene
 * "spawn". A Stage loads the scene, and the tests act on it mainly with sent events, drags and
 * taps, then run a counted number of frames before they look at moves and timers. Results are read
 * from scene objects, component counters and counts of heard events. Objects are found by path, so
 * a changed path also shows that an object got a new parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components_support.h"
#include "platform/Graphics.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdCloneable.h"
#include "pretend/components/PtdPoolable.h"
#include "pretend/components/PtdStackCloner.h"
#include "util/UiRectExtensions.h"

using namespace Talvero;
using namespace ComponentsTest;
using Platform::Vec2;

namespace {

Vec2 ScaleOf(Stage& s, const std::string& path) {
    return UiRectExtensions::Scale(s.Find(path)->Rect());
}

TEST(Cloneable, ShowsAtMostItsCopiesAndUndoTakesBackTheLastShown) {
    Stage s("spawn");
    // The template and two copies named after it, all hidden at start.
    for (const char* copy : {"Cloner/Area/Copy", "Cloner/Area/Copy1", "Cloner/Area/Copy2"})
        EXPECT_FALSE(s.Find(copy)->ActiveSelf()) << copy;

    // Three copies take the first three pictures; the fourth finds none hidden, so neither the
    // shown count nor the ev_cloned count goes past 3. Blue, sent second, lies in Copy1 and green,
    // sent third, in Copy.
    for (const char* pic : {"red", "blue", "green", "red"})
        s.Send(pic, "clones");
    EXPECT_EQ(s.Get<PtdCloneable>("Cloner")->ShownCount(), 3);
    EXPECT_EQ(HeardCount("ev_cloned"), 3);
    // Fitted so that the larger side is 60, enlarging too: blue is 20 x 40.
    EXPECT_EQ(s.Find("Cloner/Area/Copy1")->Rect().Size(), Vec2(30, 60));
    EXPECT_EQ(s.SpriteOf("Cloner/Area/Copy"), "pics/green");

    s.Send("ev_undo");
    EXPECT_FALSE(s.Find("Cloner/Area/Copy")->ActiveSelf());
    EXPECT_TRUE(s.Find("Cloner/Area/Copy1")->ActiveSelf());
    EXPECT_EQ(HeardCount("ev_undone"), 1);
    // An unknown name gives a copy without picture.
    s.Send("plum", "clones");
    EXPECT_TRUE(s.Find("Cloner/Area/Copy")->ActiveSelf());
    // The picture is cleared, so green from the earlier use of this copy does not come back.
    EXPECT_EQ(s.SpriteOf("Cloner/Area/Copy"), "");
}

struct Pool : ::testing::Test {
    Stage s{"spawn"};
    PtdPoolable& pool() { return *s.Get<PtdPoolable>("Pool"); }
};

TEST_F(Pool, HandsOutInOrderAndTakesADestroyedObjectBackToItsFirstPlace) {
    EXPECT_FALSE(s.Find("Apple")->ActiveSelf());
    s.Send("ev_pool");
    s.Send("ev_pool");
    s.Send("ev_pool");
    EXPECT_EQ(HeardCount("ev_apple_out"), 1);
    EXPECT_EQ(HeardCount("ev_pear_out"), 1);
    EXPECT_EQ(pool().ReleasedCount(), 2);

    // Dropped on the bin: pulled to its anchor while shrinking, then destroyed and back home.
    s.Drag("Pear", {450, 0});
    ASSERT_NE(s.Find("Bin/Pear"), nullptr);
    s.Frames(6);
    EXPECT_EQ(HeardCount("ev_destroyed"), 1);
    EXPECT_EQ(HeardCount("ev_back"), 1);
    // The way back undoes what the bin did: place, scale and destroyed state are reset, and the
    // object is hidden so that it can be handed out again.
    EXPECT_EQ(s.Pos("Pear"), Vec2(-150, -200));
    EXPECT_EQ(ScaleOf(s, "Pear"), Vec2(1, 1));
    EXPECT_FALSE(s.Find("Pear")->ActiveSelf());
    EXPECT_FALSE(s.Get<PtdObject>("Pear")->IsDestroyed());

    s.Send("ev_pool");
    EXPECT_EQ(HeardCount("ev_pear_out"), 2);
    EXPECT_TRUE(s.Find("Apple")->ActiveSelf());
}

TEST_F(Pool, ReloadShowsTheHandedOutAgainWithoutEventsAndDropsUnknownIds) {
    s.Send("ev_pool");
    s.Send("ev_pool");
    // Plum stands for a saved id the pool does not know, put under the key the pool itself uses:
    // pool_release followed by its component id.
    s.Get<PtdObject>("Pool")->ObjectData().AddPair(KVData("pool_release" + pool().ComponentId(), "Plum"));
    s.Leave("elsewhere");
    // Events from the handing out are forgotten here, so a count of 0 below speaks of the reload
    // alone.
    Heard().clear();
    s.Leave("spawn");
    EXPECT_TRUE(s.Find("Apple")->ActiveSelf());
    EXPECT_TRUE(s.Find("Pear")->ActiveSelf());
    EXPECT_EQ(HeardCount("ev_apple_out"), 0);
    EXPECT_EQ(pool().ReleasedCount(), 2);
    // The saved list is rewritten without Plum, and the order of handing out is kept.
    EXPECT_EQ(s.Get<PtdObject>("Pool")->ObjectData().GetStrings("pool_release" + pool().ComponentId()),
              (std::vector<std::string>{"Apple", "Pear"}));
}

TEST(Destroyer, PullsToItsAnchorAndShrinksToNothingIn03Seconds) {
    Stage s("spawn");
    s.Drag("Crumb", {150, 0});
    ASSERT_NE(s.Find("Bin/Crumb"), nullptr);
    EXPECT_TRUE(s.Get<PtdObject>("Bin/Crumb")->IsInAction());
    // 0.3 s is under five frames; the anchor is (0, 0.5) of a 200 x 200 bin.
    s.Frames(4);
    EXPECT_EQ(HeardCount("ev_destroyed"), 0);
    s.Frames(2);
    EXPECT_EQ(HeardCount("ev_destroyed"), 1);
    EXPECT_EQ(s.Pos("Bin/Crumb"), Vec2(0, 100));
    EXPECT_EQ(ScaleOf(s, "Bin/Crumb"), Vec2(0, 0));
    EXPECT_TRUE(s.Get<PtdObject>("Bin/Crumb")->IsDestroyed());
    EXPECT_FALSE(s.Get<PtdObject>("Bin/Crumb")->IsInAction());
}

TEST(Respawnable, StaysInvisibleForItsTimeThenBouncesBackInAThird) {
    Stage s("spawn");
    s.Drag("Ball", {300, 0});
    // Frames run one at a time up to the event, so the frame counts below start from the
    // destruction and not from the drop.
    while (HeardCount("ev_destroyed") == 0)
        s.Frames();
    s.Frames(2);
    ASSERT_NE(s.Find("Ball"), nullptr);
    EXPECT_EQ(s.Pos("Ball"), Vec2(0, -200));
    // 1.5 s invisible.
    s.Frames(20);
    EXPECT_EQ(ScaleOf(s, "Ball"), Vec2(0, 0));
    // Then 0.5 s growing.
    s.Frames(12);
    EXPECT_EQ(ScaleOf(s, "Ball"), Vec2(1, 1));
    // The controller hears of the end on the next update.
    s.Frames(2);
    EXPECT_FALSE(s.Get<PtdObject>("Ball")->IsDestroyed());
}

TEST(ResourceLoadable, LoadsTheRestOfTheEventIdAfterItsPrefixAndKeepsThePictureWhenMissing) {
    Stage s("spawn");
    // "ev_p_" is five characters: "ev_p_star" names "loads/pic_star", 30 x 10 doubled.
    s.Send("ev_p_star");
    EXPECT_EQ(s.SpriteOf("Loader"), "loads/pic_star");
    EXPECT_EQ(s.Find("Loader")->Rect().Size(), Vec2(60, 20));
    s.Send("ev_p_none");
    EXPECT_EQ(s.SpriteOf("Loader"), "loads/pic_star");
    EXPECT_TRUE(s.log.Contains("ptd resource loadable on Loader finds no picture loads/pic_none"));
}

TEST(StackCloner, StacksKnownPicturesUpToItsLayersAndATapTakesTheBottomOne) {
    Stage s("spawn");
    // Plum has no known picture and is passed over; red, blue and green fill the three layers, and
    // the last red finds no room.
    for (const char* pic : {"red", "plum", "blue", "green", "red"})
        s.Send(pic, "creams");
    auto& tower = *s.Get<PtdStackCloner>("Tower");
    ASSERT_EQ(tower.Stacking().size(), 3u);
    s.Frames(4);
    // From the container's position upwards, each layer overlapping the one below by 10.
    std::vector<float> ys;
    for (Platform::Image* layer : tower.Stacking())
        ys.push_back(layer->Rect().AnchoredPosition().y);
    // Red is 20 high, so blue lies at -50 + 20 - 10 = -40; blue is 40 high, so green lies at -40 +
    // 40 - 10 = -10.
    EXPECT_EQ(ys, (std::vector<float>{-50, -40, -10}));
    // Fitted into 200, never enlarged.
    EXPECT_EQ(tower.Stacking()[2]->Rect().Size().x, 200);
    EXPECT_EQ(tower.Stacking()[0]->Rect().Size(), Vec2(40, 20));

    s.TapOn("Tower");
    ASSERT_EQ(tower.Stacking().size(), 2u);
    s.Frames(4);
    ys.clear();
    for (Platform::Image* layer : tower.Stacking())
        ys.push_back(layer->Rect().AnchoredPosition().y);
    // With red gone, blue drops to -50 and green follows at -50 + 40 - 10 = -20.
    EXPECT_EQ(ys, (std::vector<float>{-50, -20}));
}

} // namespace
