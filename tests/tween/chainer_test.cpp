/*
 * Pins down how CTweenChainer registers tweens by name, plays them in chunks and reports their
 * end. A chunk is what one play call starts: its tweens, with at most one callback for them
 * together. Update advances the chunks, side by side or one after another depending on the
 * TweenerType, and returns whether anything is left to play. Most tests use CountingTween, which
 * lasts a set number of updates and counts its calls; the others move real scene objects to check
 * positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Script.h"
#include "platform/UiRect.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "tween_support.h"

namespace {

using namespace Talvero;
using TweenTest::CountingTween;

// The first two names differ only in case and play together in one chunk; the third has a trailing
// space and stays idle. The tweens last 2 and 4 updates, so the chunk needs 4.
TEST(Chainer, NamesMatchIgnoringCaseButNotLength) {
    CTweenChainer chainer;
    CountingTween shortOne("tw_show", 2), longOne("TW_SHOW", 4), other("tw_show ", 1);
    chainer.Add(&shortOne).Add(&longOne).Add(&other);
    int calls = 0;
    EXPECT_TRUE(chainer.PlayExistingTween({"tw_show"}, [&] { ++calls; }));
    EXPECT_EQ(shortOne.m_plays, 1);
    EXPECT_EQ(longOne.m_plays, 1);
    EXPECT_EQ(other.m_plays, 0);
    ASSERT_EQ(chainer.Player().Count(), 1u);

    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_TRUE(chainer.Update(0.1f));
        EXPECT_EQ(calls, 0) << frame;
    }
    // The callback fires in the update in which the longer one finishes.
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(chainer.IsPlaying());
    // Finished tweens of the chunk kept being updated until the chunk was done.
    EXPECT_EQ(shortOne.m_dts.size(), 4u);
}

// A play call that finds no idle tween returns false, and its callback is dropped, not kept for
// later. That covers an unknown name, an empty list and a tween that is already playing.
TEST(Chainer, NothingIdleToPlayMeansNoChunkAndNoCallback) {
    CTweenChainer chainer;
    CountingTween show("tw_show", 3);
    chainer.Add(&show);
    bool called = false;
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_missing"}, [&] { called = true; }));
    EXPECT_FALSE(chainer.PlayExistingTween(std::vector<std::string>{}, [&] { called = true; }));

    ASSERT_TRUE(chainer.PlayExistingTween({"tw_show"}));
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_show"}, [&] { called = true; }));
    EXPECT_EQ(chainer.Player().Count(), 1u);
    // Runs the one chunk to its end. It was started without a callback, so a set flag could only
    // come from one of the refused calls.
    while (chainer.Update(0.1f)) {
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(show.m_plays, 1);
}

TEST(Chainer, RegistryLookups) {
    CTweenChainer chainer;
    CountingTween a("tw_a", 2), a2("TW_A", 2), b("tw_b", 2);
    chainer.Add(std::vector<ITween*>{&a, &a2, &b});
    // Of several matches the one registered first is returned, here a and not a2.
    EXPECT_EQ(chainer.GetExistingTween("tw_A"), &a);
    EXPECT_EQ(chainer.GetExistingTween("tw_c"), nullptr);
    EXPECT_EQ(chainer.GetExistingTweens("tw_a").Size(), 2u);
    EXPECT_TRUE(chainer.GetExistingTweens("tw_c").Empty());

    EXPECT_FALSE(chainer.IsTweenPlaying("tw_a"));
    chainer.PlayExistingTween(std::vector<std::string>{"tw_b"});
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_b"));
    // One playing tween among the names is enough: tw_b plays while tw_a is idle. In the next
    // check tw_a is idle and tw_c is not registered, so the answer is false.
    EXPECT_TRUE(chainer.IsTweensPlaying({"tw_a", "tw_b"}));
    EXPECT_FALSE(chainer.IsTweensPlaying(std::vector<std::string>{"tw_a", "tw_c"}));
}

// Each Add sets the tween up again, but the registry keeps one entry for it, so PlayExistingAll
// starts it once.
TEST(Chainer, AddingTwiceSetsUpTwiceButRegistersOnce) {
    CTweenChainer chainer;
    CountingTween t("tw_show", 1);
    chainer.Add(&t).Add(&t);
    EXPECT_EQ(t.m_setups, 2);
    EXPECT_EQ(chainer.Tweens().Size(), 1u);
    chainer.PlayExistingAll();
    EXPECT_EQ(t.m_plays, 1);
}

TEST(Chainer, PlayExistingAllAndPlayOnlyDoNotCheckWhetherATweenPlays) {
    CTweenChainer chainer;
    CountingTween t("tw_show", 10), unregistered("tw_other", 1);
    chainer.Add(&t);
    chainer.PlayExistingAll();
    // PlayOnly takes tweens directly, so one that was never added can play too. It also starts t a
    // second time while the first chunk still holds it.
    chainer.PlayOnly({&t, &unregistered});
    EXPECT_EQ(t.m_plays, 2);
    EXPECT_EQ(unregistered.m_plays, 1);
    chainer.Update(0.1f);
    // In two chunks, advanced twice a frame.
    EXPECT_EQ(t.m_dts.size(), 2u);
}

class ChainerOnObjects : public ::testing::Test {
  protected:
    // Has to stay the first member: the initialisers of the two objects below call it, and members
    // are initialised in order of declaration.
    TweenTest::Scene m_scene;
    Platform::SceneObject* m_a = m_scene.Make("A");
    Platform::SceneObject* m_b = m_scene.Make("B");
};

// The frame-by-frame example: chunks A and B of 0.5 s on a step-by-step player, dt 0.25.
TEST_F(ChainerOnObjects, StepByStepAdvancesOneChunkAtATime) {
    CTweenChainer chainer(TweenerType::StepByStep);
    CTweenMove moveA("tw_a", TargetType::UiRect, m_a, {MoveData({10, 0}, 0.5f)});
    CTweenMove moveB("tw_b", TargetType::UiRect, m_b, {MoveData({0, 10}, 0.5f)});
    std::vector<std::string> events;
    chainer.PlayOnly({&moveA}, [&] { events.push_back("A done"); });
    chainer.PlayOnly({&moveB}, [&] { events.push_back("B done"); });
    EXPECT_TRUE(moveA.IsPlaying());
    EXPECT_TRUE(moveB.IsPlaying()); // started when added, start value read then

    // Moved by someone else before B gets its turn: B still starts from what it read.
    m_b->Rect().SetAnchoredPosition({50, 50});

    auto frame = [&] {
        chainer.Update(0.25f);
        events.push_back("A " + std::to_string(static_cast<int>(m_a->Rect().AnchoredPosition().x)) + " B " +
                         std::to_string(static_cast<int>(m_b->Rect().AnchoredPosition().y)));
    };
    // Eight frames and two callbacks make the ten entries below. A move of 0.5 s takes four
    // updates of 0.25: one for the delay, two for the way, and one that passes the end and fires
    // the callback. The callback runs inside Update, so "A done" stands before the positions of
    // its frame.
    for (int i = 0; i < 8; ++i)
        frame();
    const std::vector<std::string> expected = {
        "A 0 B 50",  // A's delay ends
        "A 5 B 50",  //
        "A 10 B 50", // A at p = 1
        "A done",    // A passes its end...
        "A 10 B 0",  // ...and B gets this frame's dt: its delay ends at the start it read
        "A 10 B 5",  //
        "A 10 B 10", //
        "B done",    //
        "A 10 B 10", //
        "A 10 B 10", // nothing left
    };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(chainer.IsPlaying());
}

TEST_F(ChainerOnObjects, SimultaneousAdvancesEveryChunkEachFrame) {
    CTweenChainer chainer;
    CTweenMove moveA("tw_a", TargetType::UiRect, m_a, {MoveData({10, 0}, 0.5f)});
    CTweenMove moveB("tw_b", TargetType::UiRect, m_b, {MoveData({0, 10}, 1.0f)});
    int doneA = 0, doneB = 0;
    chainer.PlayOnly({&moveA}, [&] { ++doneA; });
    chainer.PlayOnly({&moveB}, [&] { ++doneB; });
    // The first update only ends the delays, so two quarters of a second count as movement. A has
    // covered its full 0.5 s and stands at 10, while B is halfway through 1 s at 5. A's callback
    // still needs the fourth update.
    for (int i = 0; i < 3; ++i)
        chainer.Update(0.25f);
    EXPECT_FLOAT_EQ(m_a->Rect().AnchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(m_b->Rect().AnchoredPosition().y, 5);
    chainer.Update(0.25f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(chainer.Player().Count(), 1u);
    while (chainer.Update(0.25f)) {
    }
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
}

TEST_F(ChainerOnObjects, StopFreezesFastForwardFinishesNeitherCalls) {
    for (bool fastForward : {false, true}) {
        // Both rounds use the same objects, so the positions the round before left behind are put
        // back first.
        m_a->Rect().SetAnchoredPosition({0, 0});
        m_b->Rect().SetAnchoredPosition({0, 0});
        CTweenChainer chainer(TweenerType::StepByStep);
        CTweenMove moveA("tw_a", TargetType::UiRect, m_a, {MoveData({10, 0}, 1.0f), MoveData({20, 0}, 1.0f)});
        CTweenMove moveB("tw_b", TargetType::UiRect, m_b, {MoveData({0, 10}, 1.0f)});
        int calls = 0;
        chainer.PlayOnly({&moveA}, [&] { ++calls; });
        chainer.PlayOnly({&moveB}, [&] { ++calls; });
        chainer.Update(0.25f);
        // The first update ended the delay, so 0.5 s of A's first 1 s move has passed and x is 5.
        chainer.Update(0.5f);
        ASSERT_FLOAT_EQ(m_a->Rect().AnchoredPosition().x, 5);

        if (fastForward) {
            // Jumps to the end of the whole queue: A skips on to its second target, and B reaches
            // its own although it never had a turn. The targets are positions, not offsets, so A
            // ends at 20 and not at 30.
            chainer.FastForward();
            EXPECT_FLOAT_EQ(m_a->Rect().AnchoredPosition().x, 20);
            EXPECT_FLOAT_EQ(m_b->Rect().AnchoredPosition().y, 10);
        } else {
            // Leaves everything where it is. B was waiting behind A and has not moved at all.
            chainer.Stop();
            EXPECT_FLOAT_EQ(m_a->Rect().AnchoredPosition().x, 5);
            EXPECT_FLOAT_EQ(m_b->Rect().AnchoredPosition().y, 0);
        }
        EXPECT_FALSE(chainer.IsPlaying());
        EXPECT_FALSE(moveA.IsPlaying());
        EXPECT_FALSE(moveB.IsPlaying());
        EXPECT_FALSE(chainer.Update(0.25f));
        EXPECT_EQ(calls, 0) << fastForward;
    }
}

// Unlike Stop, this keeps the chunk and its callback. The chunk is left without tweens, and the
// next Update finds it complete and calls back; the stopped tween gets no further time, so it has
// seen one update.
TEST(Chainer, StopTweenTakesTheTweenOutAndTheChunkCompletesNextUpdate) {
    CTweenChainer chainer;
    CountingTween hide("tw_hide", 100);
    chainer.Add(&hide);
    int calls = 0;
    chainer.PlayExistingTween({"tw_hide"}, [&] { ++calls; });
    chainer.Update(0.1f);
    chainer.StopTween("TW_HIDE");
    EXPECT_EQ(hide.m_stops, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hide.m_dts.size(), 1u);
}

TEST(Chainer, ClearDropsChunksAndLeavesTheirTweensPlaying) {
    CTweenChainer chainer;
    CountingTween show("tw_show", 100);
    chainer.Add(&show);
    bool called = false;
    chainer.PlayExistingTween({"tw_show"}, [&] { called = true; });
    chainer.Clear();
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_TRUE(show.IsPlaying());
    // The tween still counts as playing although no chunk advances it, so it is not idle and
    // cannot be started by name.
    EXPECT_FALSE(chainer.PlayExistingTween({"tw_show"}));
    chainer.Update(0.1f);
    EXPECT_TRUE(show.m_dts.empty());
    EXPECT_FALSE(called);
}

TEST(Chainer, CallbacksMayStartChunksDuringTheUpdate) {
    for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
        CTweenChainer chainer(type);
        CountingTween first("tw_first", 1), second("tw_second", 2), third("tw_third", 5);
        chainer.Add(&first).Add(&second).Add(&third);
        std::vector<std::string> done;
        chainer.PlayExistingTween({"tw_third"}, [&] { done.push_back("third"); });
        // The callback adds a chunk while Update is still walking over the chunks. The third tween
        // is queued first on purpose: side by side it finishes last with its 5 updates, but step
        // by step it holds the others back.
        chainer.PlayExistingTween({"tw_first"}, [&] {
            done.push_back("first");
            chainer.PlayExistingTween({"tw_second"}, [&] { done.push_back("second"); });
        });
        chainer.Update(0.1f);
        if (type == TweenerType::Simultaneous) {
            // Appended behind the current position, so advanced in the same walk.
            EXPECT_EQ(first.m_dts.size(), 1u);
            EXPECT_EQ(second.m_dts.size(), 1u);
        } else {
            // Waits behind the running first chunk.
            EXPECT_TRUE(first.m_dts.empty());
        }
        while (chainer.Update(0.1f)) {
        }
        std::vector<std::string> expected = type == TweenerType::Simultaneous
                                                ? std::vector<std::string>{"first", "second", "third"}
                                                : std::vector<std::string>{"third", "first", "second"};
        EXPECT_EQ(done, expected);
    }
}

TEST(Chainer, CallbacksMayStopOrClearTheChainerThatCallsThem) {
    enum Action { StopAll, FastForwardAll, ClearAll };
    for (Action action : {StopAll, FastForwardAll, ClearAll}) {
        for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
            auto chainer = std::make_unique<CTweenChainer>(type);
            CountingTween quick("tw_quick", 1), slow("tw_slow", 50), later("tw_later", 50);
            chainer->Add(&quick).Add(&slow).Add(&later);
            int calls = 0;
            // The quick chunk goes first and lasts one update, so both player types reach its
            // callback in the first Update. The callback then empties the chainer in the middle of
            // that walk; the slow and later chunks must neither be touched again nor call back,
            // which keeps calls at 1.
            chainer->PlayExistingTween({"tw_quick"}, [&] {
                ++calls;
                if (action == StopAll) chainer->Stop();
                if (action == FastForwardAll) chainer->FastForward();
                if (action == ClearAll) chainer->Clear();
            });
            chainer->PlayExistingTween({"tw_slow"}, [&] { ++calls; });
            chainer->PlayExistingTween({"tw_later"}, [&] { ++calls; });
            EXPECT_FALSE(chainer->Update(0.1f));
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(chainer->IsPlaying());
            EXPECT_FALSE(chainer->Update(0.1f));
        }
    }
}

// Finished chunks are used again for later plays: a replay from a callback (stopping the chainer
// first, as a repeating hint does) gets a clean chunk, and no earlier callback or tween comes back.
TEST(Chainer, ChunksUsedAgainCarryNothingOfTheirLastPlay) {
    for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
        CTweenChainer chainer(type);
        CountingTween step("tw_step", 2), other("tw_other", 1);
        chainer.Add(&step).Add(&other);
        int left = 3, stepDone = 0;
        // A named std::function, because the body hands itself on as the next callback. With left
        // at 3, the play below and two replays run; the third call only counts and returns, which
        // makes 3 plays and 3 calls.
        std::function<void()> replay = [&] {
            ++stepDone;
            if (--left <= 0) return;
            chainer.Stop();
            chainer.PlayOnly({static_cast<ITween*>(&step)}, replay);
        };
        chainer.PlayOnly({static_cast<ITween*>(&step)}, replay);
        while (chainer.Update(0.1f)) {
        }
        EXPECT_EQ(stepDone, 3);
        EXPECT_EQ(step.m_plays, 3);

        // Plays a different tween after the replays. A callback left over from them would raise
        // stepDone to 4, and a tween left over would add to the updates that step has seen.
        std::size_t stepFrames = step.m_dts.size();
        ASSERT_TRUE(chainer.PlayExistingTween({"tw_other"}));
        while (chainer.Update(0.1f)) {
        }
        EXPECT_EQ(stepDone, 3);
        EXPECT_EQ(step.m_plays, 3);
        EXPECT_EQ(step.m_dts.size(), stepFrames);
        EXPECT_EQ(other.m_plays, 1);
    }
}

TEST(Chainer, OwnedTweensLiveAsLongAsTheirChunk) {
    TweenTest::Scene scene;
    Platform::SceneObject* go = scene.Make("Coin");
    CTweenChainer chainer;
    std::vector<std::unique_ptr<ITween>> tweens;
    // Filled with push_back because a unique_ptr cannot be copied out of an initialiser list.
    // After the move below, the chainer's side owns the tween, so the test checks only the
    // callback and the position it leaves.
    tweens.push_back(std::make_unique<CTweenMove>(go, Platform::Vec2(30, 0), 0.5f));
    int calls = 0;
    chainer.PlayOnly(std::move(tweens), [&] { ++calls; });
    while (chainer.Update(0.25f)) {
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(go->Rect().AnchoredPosition().x, 30);

    // Here the owned tween is registered under a name instead of played at once. It starts from
    // the 30 the first move reached and returns to 0.
    chainer.Add(std::make_unique<CTweenMove>("tw_back", go, Platform::Vec2(0, 0), 0.5f));
    EXPECT_TRUE(chainer.PlayExistingTween({"tw_back"}));
    while (chainer.Update(0.25f)) {
    }
    EXPECT_FLOAT_EQ(go->Rect().AnchoredPosition().x, 0);
}

// A script that is a tween, for registration by scene object.
class TweenScript : public Platform::Script, public CountingTween {
  public:
    TweenScript() : CountingTween("tw_show", 1) {}
};

TEST(Chainer, RegistersTheTweensOfObjectsAndTheirDescendants) {
    TweenTest::Scene scene;
    Platform::SceneObject* top = scene.Make("Panel");
    Platform::SceneObject* child = scene.Make("Child", top);
    Platform::SceneObject* grandChild = scene.Make("GrandChild", child);
    auto& own = top->AddComponent<TweenScript>();
    auto& inChild = child->AddComponent<TweenScript>();
    auto& hidden = grandChild->AddComponent<TweenScript>();
    // Switches off the child and with it the grandchild; their tweens must be registered all the
    // same.
    child->SetActive(false);

    CTweenChainer withChildren;
    withChildren.Add(top, true);
    // The three tweens share the name "tw_show" and are still three entries, so the registry tells
    // them apart by object and not by name. They are listed from the parent down.
    ASSERT_EQ(withChildren.Tweens().Size(), 3u);
    EXPECT_EQ(withChildren.Tweens()[0], &own);
    EXPECT_EQ(withChildren.Tweens()[1], &inChild);
    EXPECT_EQ(withChildren.Tweens()[2], &hidden);
    EXPECT_EQ(hidden.m_setups, 1);

    CTweenChainer ownOnly;
    ownOnly.Add(top, false);
    EXPECT_EQ(ownOnly.Tweens().Size(), 1u);

    CTweenChainer objects;
    // A list of objects keeps the order given and takes only the tweens on the objects themselves,
    // so the child between the two is left out.
    objects.Add(std::vector<Platform::SceneObject*>{grandChild, top});
    ASSERT_EQ(objects.Tweens().Size(), 2u);
    EXPECT_EQ(objects.Tweens()[0], &hidden);
}

} // namespace
