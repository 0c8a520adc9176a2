/*
 * Builds small scenes in code, starts them and checks how PtdGameController registers objects,
 * starts them up and passes calls on. Objects are added before Start, because that is when the
 * controller collects them. The shared Calls log records what probes and controllers were told, in
 * order, and is cleared just before the step under test.
 */
#include <gtest/gtest.h>

#include "pretend_support.h"

using namespace Talvero;
using namespace PretendTest;
using Strings = std::vector<std::string>;

TEST(GameController, RunsTheLifecycleInItsFixedOrder) {
    CodeScene s(5);
    s.Obj("A", nullptr, true);
    s.Obj("B");
    s.Obj("C", nullptr, true);
    Calls().clear();
    s.Start();
    // Setup and OnAwakeGame run as a pair per object, and from then on each phase finishes for all
    // objects before the next begins. OnLoad skips B, which was not made saveable, and the
    // controllers start last.
    EXPECT_EQ(Calls(),
              (Strings{"A.Setup", "A.OnAwakeGame", "B.Setup", "B.OnAwakeGame", "C.Setup", "C.OnAwakeGame",
                       "A.InitObject", "B.InitObject", "C.InitObject", "A.OnLoad", "C.OnLoad",
                       "A.OnStartGame", "B.OnStartGame", "C.OnStartGame", "ctl0.OnStartGame",
                       "ctl1.OnStartGame", "ctl2.OnStartGame", "ctl3.OnStartGame", "ctl4.OnStartGame"}));
    // Every component reached every controller while the objects were initialised.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(s.controller->Controller(i)->m_retained, 3);
}

TEST(GameController, AnObjectNamedLikeAnEarlierOneTakesNoPart) {
    CodeScene s;
    PtdObject& first = s.Obj("Twin", nullptr, true);
    Platform::SceneObject* holder = Platform::SceneObject::Create("Holder", s.main);
    PtdObject& second = s.Obj("Twin", holder, true);
    s.Obj("twin"); // ids count letter case here
    s.Start();
    int errors = 0;
    for (const auto& l : s.log.Lines())
        if (l.level == Platform::LogLevel::Error) {
            ++errors;
            EXPECT_EQ(l.text, "ptd object with game object name = Twin already exists");
        }
    EXPECT_EQ(errors, 1);
    // The first Twin and the lower-case twin; the second Twin is not counted.
    EXPECT_EQ(s.controller->Objects().size(), 2u);
    EXPECT_EQ(s.controller->GetObjectById("Twin"), &first);
    EXPECT_NE(s.controller->GetObjectById("twin"), nullptr);
    EXPECT_EQ(s.controller->GetObjectById("TWIN"), nullptr);
    // The second was made saveable too, yet a rejected object is not saved either.
    EXPECT_EQ(s.controller->SaveableObjects(), std::vector<PtdObject*>{&first});
    // The second was set up and awoken, then left alone.
    Probe* probe = holder->FindChild("Twin")->GetComponent<Probe>();
    EXPECT_EQ(probe->ComponentId(), "");
    EXPECT_EQ(second.GameController(), nullptr);
}

TEST(GameController, UpdatesControllersThenObjectsEveryFrame) {
    CodeScene s(2);
    s.Obj("A");
    s.Start();
    s.Frame(0.25f);
    s.Frame(0.25f);
    // Start runs one update itself, of 1/60 s, and the two frames add 0.25 s each: three updates,
    // about 0.5167 s in total.
    EXPECT_EQ(s.controller->Controller(0)->m_updates, 3);
    EXPECT_NEAR(s.ProbeOf("A").m_updated, 0.5f + 1.0f / 60.0f, 1e-5);
}

TEST(GameController, ForwardsInteractionsToItsControllers) {
    CodeScene s(3);
    PtdObject& a = s.Obj("A");
    s.Start();
    Calls().clear();
    s.controller->BeginComponentInteraction(a);
    s.controller->ProcessComponentInteraction(a);
    // Controller 1 is named as the one that did the processing, so just 0 and 2 are told.
    s.controller->OnComponentProcessed(s.controller->Controller(1), s.ProbeOf("A"));
    EXPECT_EQ(Calls(), (Strings{"ctl0.Begin A", "ctl1.Begin A", "ctl2.Begin A", "ctl0.Process A",
                                "ctl1.Process A", "ctl2.Process A", "ctl0.Processed A", "ctl2.Processed A"}));
    EXPECT_EQ(s.controller->MainRoot(), &s.main->Rect());
}

TEST(GameController, ProvidersAreAskedInOrderForTheFirstAnswer) {
    CodeScene s;
    PtdObject& box = s.Obj("Box");
    Platform::SceneObject* lid = Platform::SceneObject::Create("Lid", box.Owner());
    auto& p1 = box.Owner()->AddComponent<AreaProvider>();
    auto& p2 = lid->AddComponent<AreaProvider>();
    p1.m_area = &lid->Rect();
    // Both can answer for Box; p1 comes first, from Box itself rather than its child, so its lid
    // must win.
    p2.m_area = box.RootTransform();
    s.Start();
    EXPECT_EQ(s.controller->DataProviders().size(), 2u);
    SaveObjectData d("Item");
    // Without a parent entry in the data neither provider has an answer.
    EXPECT_FALSE(s.controller->GetProviderData<ParentAreaData>(d).has_value());
    d.AddPair(KVData("parent", "Box"));
    auto answer = s.controller->GetProviderData<ParentAreaData>(d);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->m_area, &lid->Rect());
}

TEST(GameController, WithoutAMainScreenNothingIsRegistered) {
    CodeScene s;
    s.Obj("A");
    s.controller->m_mainScreen = nullptr;
    s.Start();
    EXPECT_TRUE(s.controller->Objects().empty());
    EXPECT_TRUE(s.log.Contains("has no main screen"));
}
