/*
 * Checks how the engine and the scene starter create, start and update systems and controllers,
 * and what is left after scene changes. The fixture puts three system templates labelled A, B and
 * C in place; a test then loads a scene and steps the runtime frame by frame. Several tests
 * compare the recorded calls as an exact list, so a change in call order fails them. Templates
 * must be in place before the first scene loads, since the engine creates its systems then.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SceneStarter.h"
#include "core/TalEngine.h"
#include "core_support.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

using namespace Talvero;
using CoreTest::Calls;
using Strings = std::vector<std::string>;

namespace {

// For RecSystem and A this gives an object named SystemA with one script of that type whose
// m_label is A; json::array keeps scripts a list although it has one entry.
nlohmann::json SystemTemplate(const std::string& type, const std::string& label) {
    return {{"name", "System" + label},
            {"scripts", nlohmann::json::array({{{"type", type}, {"m_label", label}}})}};
}

struct EngineFixture : ::testing::Test {
    Platform::Runtime rt{Platform::RuntimeOptions{CoreTest::FixtureAssets(), {1280, 720}}};
    Platform::LogCapture log;

    void SetUp() override {
        // The call list outlives a test, so entries of the one before must go.
        Calls().clear();
        // The place in this list is the scene's index: first is 0 and second is 1, as
        // OnChangeScene reports it.
        rt.SetBuildList({"first", "second", "persist"});
        AddSystems("RecSystem", "RecSystem", "RecSystem");
    }
    // A second call replaces the templates of SetUp, which works as long as no scene is loaded
    // yet.
    void AddSystems(const std::string& a, const std::string& b, const std::string& c) {
        auto& res = rt.GetResources();
        res.AddTemplate("systems/a", SystemTemplate(a, "A"));
        res.AddTemplate("systems/b", SystemTemplate(b, "B"));
        res.AddTemplate("systems/c", SystemTemplate(c, "C"));
    }
    // The recorded calls since the last Take.
    Strings Take() {
        Strings out = Calls();
        Calls().clear();
        return out;
    }
};

} // namespace

TEST_F(EngineFixture, SystemsInitStartUpdateAndHearSceneLoadsInListOrder) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    // Created, initialised one by one, started, then the first scene's own load notice.
    EXPECT_EQ(Take(), (Strings{"A.Init", "B.Init", "C.Init", "A.Start", "B.Start", "C.Start",
                               "A.OnChangeScene(0)", "B.OnChangeScene(0)", "C.OnChangeScene(0)"}));

    // First frame: the scene's controllers start (the object listed twice once, the plain object
    // skipped), then systems update before the scene's controllers.
    rt.Step(0.1f);
    EXPECT_EQ(Take(), (Strings{"One.Init", "Two.Init", "One.Start", "Two.Start", "A.Update", "B.Update",
                               "C.Update", "One.Update", "Two.Update"}));
    EXPECT_TRUE(log.Contains("scene controller objects Plain (SceneObject) is not a scene controller"));

    rt.Step(0.1f);
    EXPECT_EQ(Take(), (Strings{"A.Update", "B.Update", "C.Update", "One.Update", "Two.Update"}));

    rt.LoadScene("second");
    rt.Step(0.1f);
    Strings frame = Take();
    // The load runs at the end of the frame, after the updates, so its notices are the last three
    // entries.
    Strings tail(frame.end() - 3, frame.end());
    EXPECT_EQ(tail, (Strings{"A.OnChangeScene(1)", "B.OnChangeScene(1)", "C.OnChangeScene(1)"}));

    rt.Step(0.1f);
    EXPECT_EQ(Take(),
              (Strings{"Three.Init", "Three.Start", "A.Update", "B.Update", "C.Update", "Three.Update"}));
}

TEST_F(EngineFixture, SystemsLiveUnderTheEngineAndEachSeesOnlyEarlierOnesWhileInitialising) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    TalEngine* engine = TalEngine::Instance();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->Systems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* sys = dynamic_cast<CoreTest::RecSystem*>(engine->Systems()[i]);
        ASSERT_NE(sys, nullptr);
        EXPECT_EQ(sys->m_systemsSeenAtInit, i);
        EXPECT_EQ(sys->m_startedBy, engine);
        EXPECT_EQ(sys->Owner()->Parent(), engine->Owner());
    }
}

TEST_F(EngineFixture, GetSystemFindsSubclassesAndInterfacesFirstInListOrder) {
    AddSystems("RecSystem", "RulesSystem", "RulesSystem");
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    TalEngine* engine = TalEngine::Instance();
    // All three systems match RecSystem, since RulesSystem derives from it; the first in the list
    // wins, here A. For RulesSystem both B and C match, and B comes first.
    auto* a = engine->GetSystem<CoreTest::RecSystem>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_label, "A");
    auto* rules = engine->GetSystem<CoreTest::RulesSystem>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->m_label, "B");
    auto* iface = engine->GetSystem<CoreTest::IGameRules>();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->Rules(), 7);
    // A cast across from the interface to the recording base shows which of the two answered.
    EXPECT_EQ(dynamic_cast<CoreTest::RecSystem*>(iface)->m_label, "B");
    EXPECT_EQ(engine->GetSystem<GamePersisters>(), nullptr);
}

TEST_F(EngineFixture, EngineAndSystemsSurviveSceneLoadsAndAreNotCreatedAgain) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    rt.Step(0.1f);
    TalEngine* engine = TalEngine::Instance();
    Platform::SceneObject* engineObj = engine->Owner();
    ISystem* firstSystem = engine->Systems()[0];

    rt.LoadScene("second");
    rt.Step(0.1f);
    rt.LoadScene("first");
    rt.Step(0.1f); // the load, at the end of this frame
    rt.Step(0.1f); // the re-entered scene's first frame
    // The re-entered first scene brings a second engine object; it removes itself at the end of
    // its first frame, and the running engine keeps its three systems.
    EXPECT_EQ(TalEngine::Instance(), engine);
    EXPECT_EQ(engine->Systems().size(), 3u);
    EXPECT_EQ(engine->Systems()[0], firstSystem);
    EXPECT_EQ(rt.SceneRoot().FindChild("Engine"), nullptr);
    EXPECT_EQ(rt.KeptRoot().FindChild("Engine"), engineObj);
    EXPECT_EQ(rt.KeptRoot().ChildCount(), 1u);
    EXPECT_EQ(engineObj->ChildCount(), 3u);

    // A reference to the live list: it still holds everything since the first load, so these
    // counts must come before Take empties it.
    const Strings& all = Calls();
    for (const char* init : {"A.Init", "B.Init", "C.Init", "A.Start"})
        EXPECT_EQ(std::count(all.begin(), all.end(), init), 1) << init;
    // Each load reached every system once, the re-entered first scene included.
    EXPECT_EQ(std::count(all.begin(), all.end(), "A.OnChangeScene(0)"), 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), "C.OnChangeScene(1)"), 1);

    Take();
    rt.Step(0.1f);
    // One set of system updates per frame: the duplicate engine drove nothing.
    EXPECT_EQ(Take(), (Strings{"A.Update", "B.Update", "C.Update", "One.Update", "Two.Update"}));
}

TEST_F(EngineFixture, ControllersOfAReenteredFirstSceneReachTheRunningEngine) {
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    rt.Step(0.1f);
    TalEngine* engine = TalEngine::Instance();
    rt.LoadScene("second");
    rt.Step(0.1f);
    rt.LoadScene("first");
    // This step ends with the load; the next one is the first scene's own frame, in which its
    // starter initialises the controllers.
    rt.Step(0.1f);
    rt.Step(0.1f);
    auto* one = rt.FindObject("Controllers/One")->GetComponent<CoreTest::RecController>();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_engineAtInit, engine);
    auto* starter = rt.FindObject("Starter")->GetComponent<SceneStarter>();
    // The object listed twice counts once and the plain object is left out, which leaves One and
    // Two.
    ASSERT_EQ(starter->Controllers().size(), 2u);
    EXPECT_EQ(starter->GetController<CoreTest::RecController>(), one);
    EXPECT_EQ(starter->GetController<SceneStarter>(), nullptr);
}

TEST_F(EngineFixture, MissingTemplateOrTemplateWithoutSystemIsLoggedAndSkipped) {
    auto& res = rt.GetResources();
    // Only a name and no script: an object can be described this way, but there is no system in it
    // to add.
    res.AddTemplate("systems/b", {{"name", "NotASystem"}});
    res.AddTemplate("systems/c", SystemTemplate("RecSystem", "C"));
    res.AddTemplate("systems/a", SystemTemplate("RecSystem", "A"));
    ASSERT_TRUE(rt.LoadSceneNow("first"));
    TalEngine* engine = TalEngine::Instance();
    ASSERT_EQ(engine->Systems().size(), 2u);
    EXPECT_TRUE(log.Contains("system template systems/b has no system script"));
    // Drops the entries of the load, so that only the updates of one frame are counted.
    Take();
    rt.Step(0.1f);
    Strings frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "A.Update"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "C.Update"), 1);
}
