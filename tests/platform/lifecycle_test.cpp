/*
 * Pins down when scripts are woken, started, updated, disabled and destroyed, and how objects,
 * routines and fade groups behave around that. Most tests attach recorders that append to the
 * global call log, step the runtime by hand and compare the log with an exact list, so the order
 * matters as much as the content. Clearing the log between steps limits each comparison to the
 * calls made since then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/Graphics.h"
#include "platform/Runtime.h"
#include "platform_support.h"

using namespace Platform;
using PlatformTest::Calls;
using PlatformTest::Recorder;
using Strings = std::vector<std::string>;

namespace {
struct Lifecycle : ::testing::Test {
    // The test framework builds a new fixture for each test, so each one gets its own runtime.
    Runtime rt;
    // The log is a static that outlives the fixture, so calls left by an earlier test have to be
    // dropped here.
    void SetUp() override { Calls().clear(); }
    // The label is set only after the component is added. On an active object the wake and enable
    // calls are already logged by then, under the object's name ("A.Awake"); on an inactive object
    // they come later and carry the label ("c.Awake").
    Recorder& Add(SceneObject* o, const std::string& label, bool updates = false) {
        auto& r = o->AddComponent<Recorder>();
        r.m_label = label;
        r.m_logUpdates = updates;
        return r;
    }
};
} // namespace

TEST_F(Lifecycle, AwakeAtOnceStartBeforeFirstUpdateDestroyDeferred) {
    auto* a = SceneObject::Create("A");
    Recorder& ra = Add(a, "a", true);
    EXPECT_EQ(Calls(), (Strings{"A.Awake", "A.OnEnable"}));
    ra.m_label = "a";
    Calls().clear();
    rt.Step(0.1f);
    rt.Step(0.1f);
    // Two steps give one start and two updates: the start comes just before the first update and
    // is not repeated.
    EXPECT_EQ(Calls(), (Strings{"a.Start", "a.Update", "a.Update"}));

    Calls().clear();
    rt.Destroy(a);
    // Destroy only schedules the removal. The object can still be found, gets one more update in
    // the next step, and is then disabled and destroyed within that same step.
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_EQ(rt.FindObject("A"), a);
    rt.Step(0.1f);
    EXPECT_EQ(Calls(), (Strings{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(rt.FindObject("A"), nullptr);
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenActivated) {
    auto* parent = SceneObject::Create("P");
    parent->SetActive(false);
    auto* child = SceneObject::Create("C", parent);
    Add(child, "c");
    // Adding a script under an inactive parent calls nothing, and stepping does not wake it
    // either.
    EXPECT_TRUE(Calls().empty());
    rt.Step(0.1f);
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (Strings{"c.Awake", "c.OnEnable"}));
    rt.Step(0.1f);
    EXPECT_EQ(Calls().back(), "c.Start");
    parent->SetActive(false);
    EXPECT_EQ(Calls().back(), "c.OnDisable");
}

TEST_F(Lifecycle, ComponentQueriesWalkDepthFirst) {
    // The tree is A with children B and C, and D below B. With C switched off, the plain query
    // leaves it out.
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B", a);
    auto* c = SceneObject::Create("C", a);
    auto* d = SceneObject::Create("D", b);
    for (auto* o : {a, b, c, d})
        Add(o, o->Name());
    c->SetActive(false);
    auto names = [](const std::vector<Recorder*>& v) {
        Strings s;
        for (auto* r : v)
            s.push_back(r->m_label);
        return s;
    };
    EXPECT_EQ(names(a->GetComponentsInChildren<Recorder>()), (Strings{"A", "B", "D"}));
    // Passing true includes inactive objects. C comes after D because the whole branch of B is
    // walked first.
    EXPECT_EQ(names(a->GetComponentsInChildren<Recorder>(true)), (Strings{"A", "B", "D", "C"}));
    EXPECT_NE(a->GetComponent<Script>(), nullptr); // the rectangle is a script too
    EXPECT_EQ(d->GetComponentInParent<Recorder>()->m_label, "D");
    EXPECT_EQ(a->FindChild("B/D"), d);
    // A path part of the form "#n" picks a child by index counted from zero, so "#1" is C, the
    // second child of A.
    EXPECT_EQ(a->FindChild("#1"), c);
    EXPECT_EQ(d->Path(), "A/B/D");
}

TEST_F(Lifecycle, SiblingOrder) {
    auto* p = SceneObject::Create("P");
    auto* x = SceneObject::Create("X", p);
    auto* y = SceneObject::Create("Y", p);
    auto* z = SceneObject::Create("Z", p);
    // The order goes from X Y Z to Z X Y, which puts X at index 1. Moving X last then gives Z Y X.
    z->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), z);
    EXPECT_EQ(x->SiblingIndex(), 1);
    x->SetAsLastSibling();
    EXPECT_EQ(p->Child(2), x);
    // An index past the end is cut to the last place: Y ends at index 2 of three children.
    y->SetSiblingIndex(99);
    EXPECT_EQ(y->SiblingIndex(), 2);
    // A parent cannot become its own child's child.
    x->SetParent(y);
    // This request is refused without effect, because X already sits below Y and the two would
    // form a loop.
    y->SetParent(x);
    EXPECT_EQ(x->Parent(), y);
    EXPECT_EQ(y->Parent(), p);
}

TEST_F(Lifecycle, RoutinesWaitForFramesSecondsEndOfFrameAndChildren) {
    auto* a = SceneObject::Create("A");
    auto& r = Add(a, "a");
    Strings steps;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await NextFrame{};
        steps.push_back("child end frame " + std::to_string(rt.FrameCount()));
    };
    auto routine = [&]() -> Routine {
        steps.push_back("start frame " + std::to_string(rt.FrameCount()));
        co_await NextFrame{};
        steps.push_back("next frame " + std::to_string(rt.FrameCount()));
        co_await WaitSeconds{0.25f};
        steps.push_back("after seconds frame " + std::to_string(rt.FrameCount()));
        co_await child();
        steps.push_back("after child frame " + std::to_string(rt.FrameCount()));
        co_await EndOfFrame{};
        steps.push_back("end of frame " + std::to_string(rt.FrameCount()));
    };
    // Starting a routine runs it at once up to its first wait, which is why the first entry
    // already exists at frame 0.
    r.StartRoutine(routine());
    EXPECT_EQ(steps, (Strings{"start frame 0"}));
    for (int i = 0; i < 8; ++i)
        rt.Step(0.1f);
    // With steps of 0.1 s, the 0.25 s wait begun in frame 1 has passed 0.1 in frame 2, 0.2 in
    // frame 3 and 0.3 in frame 4, where it ends. The child starts in that same frame, waits until
    // frame 5, and its parent goes on in frame 5 too. The end of frame wait also finishes there.
    EXPECT_EQ(steps, (Strings{"start frame 0", "next frame 1", "after seconds frame 4", "child start",
                              "child end frame 5", "after child frame 5", "end of frame 5"}));
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

TEST_F(Lifecycle, RoutinesStopWithTheirObject) {
    auto* a = SceneObject::Create("A");
    auto& r = Add(a, "a");
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    r.StartRoutine(forever());
    rt.Step(0.1f);
    // One tick comes from the start itself and one from the step.
    EXPECT_EQ(ticks, 2);
    a->SetActive(false);
    rt.Step(0.1f);
    EXPECT_EQ(ticks, 2);
    // Switching the object off drops its routine altogether instead of leaving it paused.
    EXPECT_EQ(rt.RoutineCount(), 0u);

    auto* b = SceneObject::Create("B");
    auto& rb = Add(b, "b");
    rb.StartRoutine(forever());
    rt.Destroy(b);
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_EQ(ticks, 4); // started (3), resumed in the frame it was destroyed (4), then gone
}

TEST_F(Lifecycle, FadeGroupsMultiplyAndBlock) {
    auto* a = SceneObject::Create("A");
    auto& ga = a->AddComponent<FadeGroup>();
    ga.SetAlpha(0.5f);
    auto* b = SceneObject::Create("B", a);
    auto& gb = b->AddComponent<FadeGroup>();
    gb.SetAlpha(0.5f);
    // The alphas along the chain of parents are multiplied: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(b), 0.25f);
    EXPECT_TRUE(FadeGroup::AllowsRaycasts(b));
    // Only the parent's group changes, yet the child stops taking raycasts although its own group
    // still allows them.
    ga.SetBlocksRaycasts(false);
    EXPECT_FALSE(FadeGroup::AllowsRaycasts(b));
}

namespace {
// Moves its object to the top of the scene while waking, as objects kept across loads do.
class LeavesParentOnAwake : public Recorder {
  public:
    void Awake() override {
        Recorder::Awake();
        // This changes the parent's child list while that list is being walked to wake the
        // children. When First leaves index 0, Second moves into its place, so a walk that simply
        // went on to index 1 would miss it.
        Owner()->SetParent(nullptr, true);
    }
};
} // namespace

TEST_F(Lifecycle, ChildLeavingItsParentWhileWakingSkipsNoSiblingAndEnablesOnce) {
    auto* parent = SceneObject::Create("P");
    parent->SetActive(false);
    auto* first = SceneObject::Create("First", parent);
    auto* second = SceneObject::Create("Second", parent);
    first->AddComponent<LeavesParentOnAwake>().m_label = "first";
    second->AddComponent<Recorder>().m_label = "second";
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (Strings{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(first->Parent(), nullptr);
}

namespace {
// Runs its action on its first update, after noting the update.
class ChangesOnUpdate : public Recorder {
  public:
    void Update(float dt) override {
        Recorder::Update(dt);
        // The exchange empties m_action before the call, so the action runs once, and the function
        // being run stays alive even if the action assigns a new one.
        if (m_action) std::exchange(m_action, nullptr)();
    }
    std::function<void()> m_action;
};
} // namespace

// The frame goes on over the hierarchy as an update left it: nothing updated twice, a branch
// switched off is left out, a branch switched on later in the order is updated, a moved object
// keeps its turn at its new place.
TEST_F(Lifecycle, UpdatesFollowTheHierarchyAsScriptsChangeIt) {
    auto* early = SceneObject::Create("Early");
    Add(early, "early", true);
    auto* changer = SceneObject::Create("Changer");
    // Added directly and not through Add, so it keeps the recorder's default of logging updates.
    auto& c = changer->AddComponent<ChangesOnUpdate>();
    c.m_label = "changer";
    auto* off = SceneObject::Create("Off");
    Add(off, "off", true);
    auto* on = SceneObject::Create("On");
    Add(on, "on", true);
    auto* late = SceneObject::Create("Late");
    Add(late, "late", true);
    // All the scripts start in this step, so no start appears when On is switched back on later.
    rt.Step(0.1f);
    on->SetActive(false);
    rt.Step(0.1f);
    Calls().clear();

    c.m_action = [&] {
        early->SetAsLastSibling();
        off->SetActive(false);
        on->SetActive(true);
    };
    rt.Step(0.1f);
    EXPECT_EQ(Calls(), (Strings{"early.Update", "changer.Update", "off.OnDisable", "on.OnEnable", "on.Update",
                                "late.Update"}));
    Calls().clear();
    rt.Step(0.1f);
    // Early now has its turn at the end, and Off stays out because it is still inactive.
    EXPECT_EQ(Calls(), (Strings{"changer.Update", "on.Update", "late.Update", "early.Update"}));
}

// Scripts without an update of their own leave the list, and a script added later still starts
// and updates.
TEST_F(Lifecycle, ScriptsAddedLaterStartAndUpdate) {
    auto* a = SceneObject::Create("A");
    a->AddComponent<Script>();
    rt.Step(0.1f);
    rt.Step(0.1f);
    Add(a, "late", true);
    // Drops the wake and enable calls logged while the script was being added.
    Calls().clear();
    rt.Step(0.1f);
    rt.Step(0.1f);
    EXPECT_EQ(Calls(), (Strings{"late.Start", "late.Update", "late.Update"}));
}
