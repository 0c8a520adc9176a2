#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pretend/PtdDestructionController.h"
#include "scenecontrol_support.h"

using namespace Talvero;
using namespace SceneControlTest;
using Strings = std::vector<std::string>;

// A destroyed object waits while it is still in action (playing its destroy animation); then its
// components are re-initialised, the respawn runs from the next frame, and once it is done the
// object is back in play and the other controllers hear of it.
TEST(Destruction, RespawnWaitsForTheActionThenRunsAndReports) {
    Scene s;
    PtdObject& crate = s.Obj("Crate", {0, 0});
    crate.Owner()->AddComponent<ReinitProbe>();
    auto& respawn = crate.Owner()->AddComponent<FakeRespawnable>();
    respawn.m_length = 3;
    s.Obj("Other", {200, 0}).Owner()->AddComponent<FakeRespawnable>();
    s.Start();
    ASSERT_EQ(s.Get<PtdDestructionController>().Destroyables().size(), 2u);

    s.Frames(3);
    EXPECT_TRUE(Journal().empty()); // nothing destroyed

    crate.SetIsDestroyed(true);
    crate.SetIsInAction(true);
    s.Frames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(respawn.HasRespawned());

    crate.SetIsInAction(false);
    s.Frame();
    EXPECT_EQ(Journal(), (Strings{"Crate.Reinit", "Crate.respawnable Reinit"}));
    EXPECT_TRUE(respawn.HasRespawned());
    EXPECT_TRUE(crate.IsDestroyed());

    Journal().clear();
    s.Frames(2);
    EXPECT_EQ(Journal(), (Strings{"Crate.Respawn 1", "Crate.Respawn 2"}));
    EXPECT_TRUE(crate.IsDestroyed());
    s.Frame();
    EXPECT_EQ(Journal(),
              (Strings{"Crate.Respawn 1", "Crate.Respawn 2", "Crate.Respawn 3", "processed Crate"}));
    EXPECT_FALSE(crate.IsDestroyed());
    EXPECT_FALSE(respawn.HasRespawned());

    s.Frames(3);
    EXPECT_EQ(Journal().size(), 4u);
}

// Going back into action halfway through the respawn pauses it.
TEST(Destruction, ARespawnPausesWhileTheObjectIsInAction) {
    Scene s;
    PtdObject& crate = s.Obj("Crate", {0, 0});
    auto& respawn = crate.Owner()->AddComponent<FakeRespawnable>();
    respawn.m_length = 2;
    s.Start();
    crate.SetIsDestroyed(true);
    s.Frames(2);
    ASSERT_EQ(respawn.m_steps, 1);
    crate.SetIsInAction(true);
    s.Frames(4);
    EXPECT_EQ(respawn.m_steps, 1);
    crate.SetIsInAction(false);
    s.Frame();
    EXPECT_EQ(respawn.m_steps, 2);
    EXPECT_FALSE(crate.IsDestroyed());
}
