#include <gtest/gtest.h>

#include <string>

#include "BuildPaths.h"
#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/TalEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "pretend/PtdGameController.h"

using namespace Talvero;

namespace {

// The fixture scene "nav_from": an engine with a sound manager, and a door whose navigator leaves
// for "nav_to" on "ev_open" (with a sound) and "ev_quiet" (without), and names no scene for
// "ev_nowhere".
struct Doorway {
    Platform::LogCapture log;
    Platform::Runtime rt{Platform::RuntimeOptions{std::string(BuildPaths::Fixtures()) + "/motion"}};

    Doorway() {
        rt.LoadBuildList();
        rt.LoadSceneNow("nav_from");
        rt.Step(1.0f / 16);
    }
    void Send(const std::string& eventId) {
        auto* controller = rt.FindObject("Canvas/Controller")->GetComponent<PtdGameController>();
        controller->BroadcastEvent(nullptr, BaseSenderEv("door", eventId));
    }
    SfxManager& Sfx() { return *TalEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>(); }
};

} // namespace

TEST(NavigatorScene, PlaysTheReceiversSoundsThenChangesTheScene) {
    Doorway d;
    ASSERT_EQ(d.rt.ActiveScene().name, "nav_from");
    d.Send("ev_open");
    EXPECT_TRUE(d.Sfx().IsSoundInSources("door"));
    d.rt.Step(1.0f / 16);
    EXPECT_EQ(d.rt.ActiveScene().name, "nav_to");
    // The sound manager lives on the engine, so the sound outlasts the scene it was started in.
    EXPECT_TRUE(d.Sfx().IsSoundInSources("door"));
}

TEST(NavigatorScene, AReceiverWithoutSoundsStillChangesTheScene) {
    Doorway d;
    d.Send("ev_quiet");
    EXPECT_FALSE(d.Sfx().IsSoundInSources("door"));
    d.rt.Step(1.0f / 16);
    EXPECT_EQ(d.rt.ActiveScene().name, "nav_to");
}

TEST(NavigatorScene, AReceiverWithoutASceneStaysAndSaysSo) {
    Doorway d;
    d.Send("ev_nowhere");
    d.rt.Step(1.0f / 16);
    EXPECT_EQ(d.rt.ActiveScene().name, "nav_from");
    EXPECT_TRUE(d.log.Contains("has no scene to go to"));
}
