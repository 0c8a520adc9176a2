/*
 * Checks the tween components and the chainer that plays them, first as loaded from a scene file
 * and then as built in code. In the loaded panel nothing moves until a test steps the runtime,
 * which lets the chainer advance its tweens; the test then reads the results off the rectangles,
 * colours, texts and sprites. The start-up tweens begin with the first step, so tests of other
 * tweens first run these out and then play their own by name. The tests in code step no frames and
 * drive a tween directly or through a chainer of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"
#include "tween/TweenChainer.h"
#include "tween/TweenComponents.h"
#include "tween/TweenSpriteAnim.h"
#include "tween_support.h"

namespace {

using namespace Talvero;
using Platform::Vec2;

// A panel configured in a scene file: a chainer playing "tw_show" at start-up, and tweens of
// every kind below it.
class TweenPanel : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test looks up objects
    // in a scene that did not load.
    void SetUp() override { ASSERT_TRUE(m_rt.LoadSceneNow("panel")); }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; a wrong path
    // is reported by name and null goes back to the caller.
    Platform::SceneObject* Find(const char* path) {
        Platform::SceneObject* o = m_rt.FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Its Tweener() is null until the first frame has been stepped, so a test has to step or call
    // RunOut before it uses the tweener.
    TweenChainer& Chainer() { return *Find("Canvas/Panel")->GetComponent<TweenChainer>(); }
    Platform::Text& Title() { return *Find("Canvas/Panel/Title")->GetComponent<Platform::Text>(); }
    Vec2 BadgePos() { return Find("Canvas/Panel/Badge")->Rect().AnchoredPosition(); }
    // Frames until the chainer has nothing left (or a limit).
    int RunOut(float dt = 0.1f) {
        // Steps before it asks, since there is no tweener before the first frame. The frame on
        // which play ends is not counted: a play that is over after three steps gives 2, and one
        // still running at the limit gives 500.
        int frames = 0;
        do {
            m_rt.Step(dt);
        } while (Chainer().Tweener()->IsPlaying() && ++frames < 500);
        return frames;
    }

    // Declared before the runtime so that it exists while the runtime is built and the scene is
    // loaded; the check for unknown fields needs the messages of both.
    Platform::LogCapture m_log;
    Platform::Runtime m_rt{Platform::RuntimeOptions{std::string(BuildPaths::Fixtures()) + "/tween/panel"}};
};

TEST_F(TweenPanel, EveryFieldOfTheSceneIsKnown) {
    EXPECT_EQ(m_log.Count(Platform::LogLevel::Warning), 0);
    EXPECT_EQ(m_log.Count(Platform::LogLevel::Error), 0);
    // Fails once for each captured line, whatever its level, so that the report shows the message
    // and not just a count.
    for (const auto& line : m_log.Lines())
        ADD_FAILURE() << line.text;
}

TEST_F(TweenPanel, StartUpNamesPlayFromTheFirstFrame) {
    EXPECT_EQ(Chainer().Tweener(), nullptr);
    // Even a step as long as 0.25 seconds moves nothing yet: what is left of it after the delay is
    // not carried over into the fade.
    m_rt.Step(0.25f);
    ASSERT_NE(Chainer().Tweener(), nullptr);
    EXPECT_TRUE(Chainer().Tweener()->IsTweenPlaying("tw_show"));
    // The flip flag snapped the fade-in to transparent; the first frame only ended the delay.
    EXPECT_FLOAT_EQ(Title().GetColor().a, 0.0f);

    RunOut();
    EXPECT_FLOAT_EQ(Title().GetColor().a, 1.0f);
    EXPECT_EQ(Title().GetColor().r, 0.0f);
    // The move named in capitals animates its other target and leaves its own object alone.
    EXPECT_EQ(BadgePos(), Vec2(100, 50));
    EXPECT_EQ(Find("Canvas/Panel/Mover")->Rect().AnchoredPosition(), Vec2(-30, -30));
}

TEST_F(TweenPanel, InactiveDescendantsAreRegisteredButNotPlayed) {
    m_rt.Step(0.1f);
    CTweenChainer& chainer = *Chainer().Tweener();
    // Counts the whole panel, inactive objects included, so a tween added to the scene file
    // changes this number.
    EXPECT_EQ(chainer.Tweens().Size(), 7u);
    ITween* pulse = chainer.GetExistingTween("tw_pulse");
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->IsPlaying());
    // The fade on Title and the move on Mover: names match without regard to case.
    EXPECT_EQ(chainer.GetExistingTweens("tw_show").Size(), 2u);
}

TEST_F(TweenPanel, PlayByNameStartsEveryTweenOfThatName) {
    RunOut();
    // One tween of this name turns the spinner and another colours it; checking both shows that
    // Play does not stop at the first match.
    Chainer().Play("tw_spin");
    RunOut();
    auto* spinner = Find("Canvas/Panel/Spinner");
    EXPECT_NEAR(spinner->Rect().RotationZ(), 90.0f, 1e-3f);
    EXPECT_EQ(spinner->GetComponent<Platform::Image>()->GetColor(), Platform::Color(1, 0, 0, 1));
}

TEST_F(TweenPanel, NumberCountsUpInWholeNumbers) {
    RunOut();
    auto* text = Find("Canvas/Panel/Counter")->GetComponent<Platform::Text>();
    Chainer().Play("tw_count");
    std::vector<std::string> shown;
    while (Chainer().Tweener()->IsPlaying()) {
        m_rt.Step(0.05f);
        shown.push_back(text->GetText());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "10");
    // Only a whole number survives being read as an integer and printed again: "3.7" would come
    // back as "3" and fail.
    for (const std::string& s : shown)
        EXPECT_EQ(std::to_string(std::stoi(s)), s);
}

TEST_F(TweenPanel, SpriteFramesFollowTheClipsAndTheirLoop) {
    RunOut();
    auto* flipbook = Find("Canvas/Panel/Flipbook");
    auto* image = flipbook->GetComponent<Platform::Image>();
    Chainer().Play("tw_flip");
    std::vector<std::string> clips;
    std::vector<Vec2> sizes;
    while (Chainer().Tweener()->IsPlaying()) {
        m_rt.Step(0.05f);
        ASSERT_NE(image->GetSprite(), nullptr);
        std::string name = image->GetSprite()->Name();
        // A clip stays up for several steps, so only a change of name makes an entry. Going from
        // "three" back to "one" is such a change, which makes the loop visible.
        if (clips.empty() || clips.back() != name) {
            clips.push_back(name);
            sizes.push_back(flipbook->Rect().Size());
        }
        // Only the first clip has a position; the later ones keep it.
        EXPECT_EQ(flipbook->Rect().AnchoredPosition(), Vec2(5, 5));
    }
    // A loop count of 1 means one repeat after the first pass, so three clips give six entries.
    EXPECT_EQ(clips, (std::vector<std::string>{"one", "two", "three", "one", "two", "three"}));
    EXPECT_EQ(image->GetSprite()->Name(), "three");
    // The second clip takes its native 20 x 40, limited to 10; the others keep the size.
    EXPECT_EQ(sizes[0], Vec2(64, 64));
    // Both sides shrink by the same factor: 40 has to come down to 10, which is 0.25, and 20
    // becomes 5.
    EXPECT_EQ(sizes[1], Vec2(5, 10));
    EXPECT_EQ(sizes[2], Vec2(5, 10));
}

TEST_F(TweenPanel, ReplayCompletesWhatRunsThenStartsAgainFromThere) {
    m_rt.Step(0.1f);
    m_rt.Step(0.1f);
    ASSERT_LT(BadgePos().x, 100.0f);
    // Finishes the running tweens, which puts the badge at its end, and starts them again within
    // the same call: the title is transparent again before any frame is stepped.
    Chainer().Replay();
    EXPECT_EQ(BadgePos(), Vec2(100, 50));
    EXPECT_TRUE(Chainer().Tweener()->IsTweenPlaying("tw_show"));
    EXPECT_FLOAT_EQ(Title().GetColor().a, 0.0f);

    m_rt.Step(0.1f);
    m_rt.Step(0.2f);
    // Back towards (100, 0) from where the first play ended.
    EXPECT_FLOAT_EQ(BadgePos().x, 100.0f);
    EXPECT_LT(BadgePos().y, 50.0f);
    // The second segment is relative, so after the way back to (100, 0) it adds its 50 again and
    // ends where the first play did.
    RunOut();
    EXPECT_EQ(BadgePos(), Vec2(100, 50));
}

TEST_F(TweenPanel, StopAndFastForwardReachEveryRunningTween) {
    m_rt.Step(0.1f);
    m_rt.Step(0.2f);
    Chainer().Stop();
    Vec2 stopped = BadgePos();
    EXPECT_GT(stopped.x, 0.0f);
    m_rt.Step(0.2f);
    EXPECT_EQ(BadgePos(), stopped);
    EXPECT_FALSE(Chainer().Tweener()->IsPlaying());

    // Play sets out from where the badge was stopped. The end is still the same, because the first
    // segment leads to a fixed point.
    Chainer().Play("tw_show");
    m_rt.Step(0.1f);
    Chainer().FastForward();
    EXPECT_EQ(BadgePos(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(Title().GetColor().a, 1.0f);
}

TEST_F(TweenPanel, CopiesKeepTheSettingsAndPointAtTheirOwnObjects) {
    Platform::SceneObject* copy = Platform::Instantiate(*Find("Canvas/Panel"), Find("Canvas"));
    ASSERT_NE(copy, nullptr);
    auto* move = copy->FindChild("Mover")->GetComponent<TweenMove>();
    ASSERT_NE(move, nullptr);
    // A reference to an object inside the copied panel has to lead to the copy's own child;
    // otherwise the copy would animate the original's badge.
    EXPECT_EQ(move->m_tweenData.m_otherTarget, copy->FindChild("Badge"));
    ASSERT_EQ(move->m_moveData.size(), 2u);
    EXPECT_EQ(move->m_moveData[1].m_tween.m_tweenType, TweenType::By);
    EXPECT_FLOAT_EQ(move->m_moveData[1].m_tween.m_timeData.m_delay.m_max, 0.25f);
    EXPECT_EQ(move->m_moveData[0].m_tween.m_easeType, Easing::OutQuad);
    EXPECT_TRUE(copy->FindChild("Title")->GetComponent<TweenFade>()->m_shouldFlipOnStart);
    auto* anim = copy->FindChild("Flipbook")->GetComponent<TweenSpriteAnim>();
    ASSERT_EQ(anim->m_clips.size(), 3u);
    EXPECT_EQ(anim->m_clips[1].m_sprite->Name(), "two");
    EXPECT_EQ(anim->m_clipPositions, std::vector<Vec2>{Vec2(5, 5)});
    EXPECT_EQ(anim->m_loopData.m_loopCount, 1);
    EXPECT_EQ(copy->GetComponent<TweenChainer>()->m_playOnAwake, std::vector<std::string>{"tw_show"});
}

// Components built in code.
class TweenComponentInCode : public ::testing::Test {
  protected:
    // Must stay above m_go, whose initializer already uses the scene.
    TweenTest::Scene m_scene;
    Platform::SceneObject* m_go = m_scene.Make("Box");
};

TEST_F(TweenComponentInCode, PlayBeforeSetupIsIgnoredWithAWarning) {
    Platform::LogCapture log;
    auto& move = m_go->AddComponent<TweenMove>();
    move.m_tweenData.m_id = "tw_move";
    move.m_moveData = {MoveData({10, 0}, 0.5f)};
    move.Play();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_TRUE(log.Contains("Tween 'tw_move' on Root/Box was played before Setup; ignored"));
}

TEST_F(TweenComponentInCode, SetupAgainDropsTheRunningTweenWhereItStands) {
    auto& move = m_go->AddComponent<TweenMove>();
    move.m_tweenData.m_id = "tw_move";
    move.m_type = TargetType::UiRect;
    move.m_moveData = {MoveData({100, 0}, 1.0f)};
    move.Setup();
    move.Play();
    // The first update only ends the delay and its 0.1 does not count. The second covers 0.5 of
    // the 1 second, hence 50 of 100 and not 60.
    move.UpdateTween(0.1f);
    move.UpdateTween(0.5f);
    ASSERT_FLOAT_EQ(m_go->Rect().AnchoredPosition().x, 50.0f);
    move.Setup();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(move.UpdateTween(0.25f));
    EXPECT_FLOAT_EQ(m_go->Rect().AnchoredPosition().x, 50.0f);
}

TEST_F(TweenComponentInCode, FadeComponentOnAGroupWithYoyoLoop) {
    auto& fade = m_go->AddComponent<TweenFade>();
    fade.m_tweenData.m_id = "tw_blink";
    fade.m_type = TargetType::FadeGroup;
    fade.m_fadeData = {FadeData(0.0f, 0.5f)};
    fade.m_loopData = LoopData(1, Loop::Yoyo);
    CTweenChainer chainer;
    chainer.Add(&fade);
    ASSERT_TRUE(chainer.PlayExistingTween({"tw_blink"}));
    auto* group = m_go->GetComponent<Platform::FadeGroup>();
    // The test never adds this component itself; playing a fade of this target type has to provide
    // it.
    ASSERT_NE(group, nullptr);
    float lowest = 1;
    // 0.125 is exact in binary, so four steps land right on the end of the 0.5 second fade and the
    // lowest value is a true 0. The loop then brings the group back to 1.
    while (chainer.Update(0.125f))
        lowest = std::min(lowest, group->Alpha());
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
}

} // namespace
