/*
 * Checks that state saved by components survives closing the app. Each table case plays a scene,
 * leaves it so that it is saved, restarts the app on the same folder and looks at the result. The
 * shared test body first looks for the saved entry itself, then lets the case check how the
 * component behaves. A separate test covers objects that have moved to a new parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components_support.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdArrayable.h"
#include "pretend/components/PtdPoolable.h"

using namespace Talvero;
using namespace ComponentsTest;
using Platform::Vec2;

namespace {

// What a component saved on its object comes back after the app was closed and started again.
struct RestartCase {
    const char* name;
    const char* scene;
    // The object whose save data holds the state, and the key before the component id.
    const char* object;
    const char* key;
    // A function because the id can be read only from a running stage. It is called after the
    // restart, so the id has to be the same as the one the state was saved under.
    std::function<std::string(Stage&)> componentId;
    // Runs before the scene is left, and so sets up the state to be saved.
    std::function<void(Stage&)> play;
    // Runs on the restarted app, where the heard events start empty; it may send further events to
    // see that the restored state still works.
    std::function<void(Stage&)> check;
};
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class Restart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restart, KeepsWhatTheComponentSavedUnderItsKeyAndId) {
    const RestartCase& c = GetParam();
    Stage s(c.scene);
    c.play(s);
    // The restart destroys the runtime, so the scene has to be saved by leaving it first.
    s.Leave("elsewhere");
    s.Restart(c.scene);
    ASSERT_NE(s.Find(c.object), nullptr);
    const SaveObjectData& saved = s.Get<PtdObject>(c.object)->ObjectData();
    const std::string key = std::string(c.key) + c.componentId(s);
    std::string value;
    // A component may save one string or a list of them; either counts as saved, but an empty list
    // does not.
    EXPECT_TRUE(saved.TryGetString(key, value) || !saved.GetStrings(key).empty()) << key;
    c.check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Restart,
    ::testing::Values(RestartCase{"arrayable_value", "arrange", "Picture", "array_value",
                                  [](Stage& s) { return s.Get<PtdArrayable>("Picture")->ComponentId(); },
                                  [](Stage& s) {
                                      s.Send("dog", "keypad");
                                      s.Send("red", "paints");
                                  },
                                  [](Stage& s) {
                                      EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "dog");
                                      EXPECT_EQ(s.SpriteOf("Picture"), "pics/green");
                                  }},
                      RestartCase{"arrayable_selected_key", "arrange", "Picture", "select_key",
                                  [](Stage& s) { return s.Get<PtdArrayable>("Picture")->ComponentId(); },
                                  [](Stage& s) {
                                      s.Send("ev_next_key");
                                      s.Send("ev_next_key");
                                  },
                                  [](Stage& s) {
                                      EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "bird");
                                      s.Send("ev_prev_key");
                                      // Stepping back from "bird" must give "dog", which shows
                                      // that the place in the key order was restored and not just
                                      // the key's name.
                                      EXPECT_EQ(s.Get<PtdArrayable>("Picture")->Key(), "dog");
                                  }},
                      RestartCase{"pool_handed_out", "spawn", "Pool", "pool_release",
                                  [](Stage& s) { return s.Get<PtdPoolable>("Pool")->ComponentId(); },
                                  [](Stage& s) { s.Send("ev_pool"); },
                                  [](Stage& s) {
                                      EXPECT_TRUE(s.Find("Apple")->ActiveSelf());
                                      EXPECT_FALSE(s.Find("Pear")->ActiveSelf());
                                      // Apple is out again because the save says so, not because
                                      // it was handed out a second time, so its event stays
                                      // silent.
                                      EXPECT_EQ(HeardCount("ev_apple_out"), 0);
                                      s.Send("ev_pool");
                                      // The pool goes on where it stopped: the next release is
                                      // Pear, not Apple again.
                                      EXPECT_EQ(HeardCount("ev_pear_out"), 1);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Restart, AnAttachedOrStuckObjectComesBackOnItsParent) {
    Stage s("arrange");
    s.Send("ev_attach");
    s.Drag("Magnet", {300, 0});
    // Gives the dropped magnet a few frames to settle on its new parent before the scene is saved.
    s.Frames(5);
    s.Leave("elsewhere");
    s.Restart("arrange");
    ASSERT_NE(s.Find("Board/Spot/Sticker"), nullptr);
    // The sticker sits under Spot in the scene tree, but its parent among the pretend objects is
    // Board, and both links must come back.
    EXPECT_EQ(s.Get<PtdObject>("Board/Spot/Sticker")->Parent(), s.Get<PtdObject>("Board"));
    ASSERT_NE(s.Find("Fridge/Magnet"), nullptr);
    EXPECT_EQ(s.Pos("Fridge/Magnet"), Vec2(10, 20));
}

} // namespace
