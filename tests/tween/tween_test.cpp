/*
 * Steps the tween engine with fixed slices of time and compares what it writes. The first tests
 * play hand-made segments on a recording target; the later ones run typed tweens on a scene
 * object, where Play takes the start from the property unless the data brings its own. One rhythm
 * explains the update counts: the first update of a segment ends its delay, further ones move the
 * value, and one that goes past the end finishes the segment. A tween returns true until its last
 * segment and repetition are finished.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Graphics.h"
#include "platform/UiRect.h"
#include "tween/CTween.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"
#include "tween_support.h"

namespace {

using namespace Talvero;
using Platform::Vec2;
using TweenTest::RecordingTarget;

// Updates until the tween reports completion (or a frame limit), returning the results.
template <class Tween> std::vector<bool> RunToEnd(Tween& tween, float dt, int limit = 1000) {
    std::vector<bool> results;
    // The final false is kept in the list, so its size counts the finishing update too. The limit
    // ends a tween that loops forever.
    while (static_cast<int>(results.size()) < limit) {
        results.push_back(tween.UpdateTween(dt));
        if (!results.back()) break;
    }
    return results;
}

TEST(Tween, SegmentEndsItsDelayFirstThenInterpolatesUntilPastItsEnd) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    // The arguments are start, end, duration and delay.
    tween.Play(TweenLerpData(0.0f, 1.0f, 1.0f, 0.0f), LoopData());

    // The first update only ends the delay of 0; the fifth lands exactly on p = 1.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float e : expected) {
        EXPECT_TRUE(tween.UpdateTween(0.25f));
        EXPECT_FLOAT_EQ(target.m_value, e);
    }
    // Landing on the end is not completion; it takes an update that goes past it.
    EXPECT_FALSE(tween.UpdateTween(0.25f));
    EXPECT_FLOAT_EQ(target.m_value, 1.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.UpdateTween(0.25f));
}

TEST(Tween, DelayOverrunIsDropped) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(0.0f, 1.0f, 1.0f, 0.3f), LoopData());
    EXPECT_TRUE(tween.UpdateTween(0.25f));
    EXPECT_TRUE(tween.UpdateTween(0.25f)); // delay ends, 0.2 s overrun dropped
    EXPECT_FLOAT_EQ(target.m_value, 0.0f);
    // Motion starts from zero elapsed time: had the 0.2 s been carried over, the value would be
    // 0.45.
    EXPECT_TRUE(tween.UpdateTween(0.25f));
    EXPECT_FLOAT_EQ(target.m_value, 0.25f);
}

TEST(Tween, RestartLoopJumpsBackToTheStartBeforeEachRepetition) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(0.0f, 1.0f, 0.5f, 0.0f), LoopData(2, Loop::Restart));

    auto results = RunToEnd(tween, 0.25f);
    // A count of 2 means two repetitions after the first play. Each play takes four updates
    // (delay, half, end, finish), so 3 * 4 = 12.
    ASSERT_EQ(results.size(), 12u);
    EXPECT_TRUE(std::all_of(results.begin(), results.end() - 1, [](bool b) { return b; }));
    EXPECT_FALSE(results.back());
    // The finishing update writes the end again, hence the second 1; the jump to 0 comes with the
    // next play's first update.
    const std::vector<float> once = {0.0f, 0.5f, 1.0f, 1.0f};
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(target.m_written, expected);
}

TEST(Tween, YoyoPlaysTheSegmentsBackwardsAndForwardsForever) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    std::vector<TweenLerpData> segments;
    segments.emplace_back(0.0f, 10.0f, 0.5f, 0.0f);
    segments.emplace_back(10.0f, 20.0f, 0.5f, 0.0f);
    // A count of -1 does not run out; the 1000 further updates below still find it playing.
    tween.Play(std::move(segments), LoopData(-1, Loop::Yoyo));

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(tween.UpdateTween(0.25f));
    // A, B, B backwards, A backwards, A again; each: delay end, half, end, segment finished.
    const std::vector<float> values = {0,  5,  10, 10, 10, 15, 20, 20, 20, 15,
                                       10, 10, 10, 5,  0,  0,  0,  5,  10, 10};
    EXPECT_EQ(target.m_written, values);
    // The update that finishes a segment already carries the next index: the fourth write is still
    // 10 but belongs to segment 1. At a turning point the same segment runs again, so its index
    // stays for eight updates.
    const std::vector<int> segment = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(target.m_indices, segment);

    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(tween.UpdateTween(0.25f));
    EXPECT_TRUE(tween.IsPlaying());
}

TEST(Tween, CountedYoyoEndsAtTheStart) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    std::vector<TweenLerpData> segments;
    segments.emplace_back(0.0f, 10.0f, 0.5f, 0.0f);
    segments.emplace_back(10.0f, 20.0f, 0.5f, 0.0f);
    tween.Play(std::move(segments), LoopData(1, Loop::Yoyo));
    auto results = RunToEnd(tween, 0.25f);
    // Two segments out and two back at four updates each make 16; the one repetition is the way
    // back.
    EXPECT_EQ(results.size(), 16u);
    EXPECT_FALSE(results.back());
    EXPECT_FLOAT_EQ(target.m_value, 0.0f);
    EXPECT_EQ(target.m_indices.back(), 0);
}

TEST(Tween, PauseFreezesAndResumeContinuesWhereItStopped) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(0.0f, 1.0f, 1.0f, 0.0f), LoopData());
    tween.UpdateTween(0.25f);
    tween.UpdateTween(0.25f);
    ASSERT_FLOAT_EQ(target.m_value, 0.25f);

    tween.Pause();
    target.m_value = 0.9f; // moved by someone else meanwhile
    // A paused tween still reports true, so its owner keeps it, and the 5 s are not counted.
    EXPECT_TRUE(tween.UpdateTween(5.0f));
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(target.m_value, 0.9f);

    // Progress goes on from the tween's own elapsed time, 0.25 s plus 0.25 s, and overwrites the
    // foreign 0.9.
    tween.Resume();
    EXPECT_TRUE(tween.UpdateTween(0.25f));
    EXPECT_FLOAT_EQ(target.m_value, 0.5f);
}

TEST(Tween, SegmentOfNoLengthFinishesWithTheFirstTimeThatPasses) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(0.0f, 1.0f, 0.0f, 0.0f), LoopData());
    EXPECT_TRUE(tween.UpdateTween(0.1f)); // delay
    EXPECT_TRUE(tween.UpdateTween(0.0f)); // no time passed: sits at its end, no NaN
    EXPECT_FLOAT_EQ(target.m_value, 1.0f);
    EXPECT_FALSE(tween.UpdateTween(0.1f));
    EXPECT_FLOAT_EQ(target.m_value, 1.0f);
}

TEST(Tween, OvershootingCurvesAreHeldWithinTheEnds) {
    for (Easing e : {Easing::InBack, Easing::OutBack, Easing::InOutBack}) {
        RecordingTarget target(0);
        CTween<TweenFadeData> tween(&target, "fade");
        tween.Play(TweenLerpData(0.0f, 1.0f, TweenData(e, TimeData(1.0f))), LoopData());
        RunToEnd(tween, 0.05f);
        for (float v : target.m_written) {
            EXPECT_GE(v, 0.0f) << static_cast<int>(e);
            EXPECT_LE(v, 1.0f) << static_cast<int>(e);
        }
    }
    // InBack holds the start while its curve is below zero.
    RecordingTarget target(3);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(3.0f, 5.0f, TweenData(Easing::InBack, TimeData(1.0f))), LoopData());
    tween.UpdateTween(0.2f);
    // The curve is at about -0.046 here; unheld, the value would be 3 - 2 * 0.046 = 2.91.
    tween.UpdateTween(0.2f);
    EXPECT_EQ(target.m_value, 3.0f);
}

TEST(Tween, PlayingAgainRestartsFromTheCurrentValue) {
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "fade");
    tween.Play(TweenLerpData(0.0f, 1.0f, 1.0f, 0.0f), LoopData());
    tween.UpdateTween(0.25f);
    // Play takes over without a Stop, with a delay of its own to end first. Halfway from 0.5 to 2
    // is 1.25.
    tween.Play(TweenLerpData(0.5f, 2.0f, 1.0f, 0.0f), LoopData());
    EXPECT_TRUE(tween.IsPlaying());
    tween.UpdateTween(0.25f);
    tween.UpdateTween(0.5f);
    EXPECT_FLOAT_EQ(target.m_value, 1.25f);
}

TEST(Tween, NoSegmentsMeansNoPlay) {
    Platform::LogCapture log;
    RecordingTarget target(0);
    CTween<TweenFadeData> tween(&target, "empty");
    tween.Play(std::vector<TweenLerpData>{}, LoopData());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.UpdateTween(0.1f));
    EXPECT_TRUE(log.Contains("Tween 'empty' has no segments to play"));
}

class TypedTweens : public ::testing::Test {
  protected:
    TweenTest::Scene m_scene;
    Platform::SceneObject* m_go = m_scene.Make("Box");
    Platform::UiRect& Rect() { return m_go->Rect(); }
};

TEST_F(TypedTweens, MovePathStartsFromWhereTheObjectIs) {
    Rect().SetAnchoredPosition({10, 10});
    // The By segment adds to the end of the one before it: (100, 10) plus (0, 50) gives (100, 60).
    CTweenMove move("tw_move", TargetType::UiRect, m_go,
                    {MoveData({100, 10}, 1.0f), MoveData({0, 50}, 1.0f, TweenType::By)});
    move.Play();
    RunToEnd(move, 0.25f);
    EXPECT_EQ(Rect().AnchoredPosition(), Vec2(100, 60));
    EXPECT_EQ(move.TweenId(), "tw_move");
}

TEST_F(TypedTweens, FastForwardJumpsToTheLastEnd) {
    CTweenMove move("tw_move", TargetType::UiRect, m_go,
                    {MoveData({100, 0}, 1.0f), MoveData({100, 50}, 1.0f)});
    move.Play();
    move.UpdateTween(0.1f);
    move.UpdateTween(0.3f);
    // Called 0.3 s into the first segment, it skips the rest of the path and writes the end of the
    // last one.
    move.FastForward();
    EXPECT_EQ(Rect().AnchoredPosition(), Vec2(100, 50));
    EXPECT_FALSE(move.IsPlaying());

    // Idle: nothing happens.
    Rect().SetAnchoredPosition({7, 7});
    // Must not write the old end again, or it would pull back an object that has been moved since.
    move.FastForward();
    EXPECT_EQ(Rect().AnchoredPosition(), Vec2(7, 7));
}

TEST_F(TypedTweens, ByMovePlayedAgainMidWayEndsRelativeToTheSecondStart) {
    CTweenMove move("tw_nudge", TargetType::UiRect, m_go, {MoveData({50, 0}, 1.0f, TweenType::By)});
    move.Play();
    move.UpdateTween(0.1f);
    move.UpdateTween(0.5f);
    ASSERT_FLOAT_EQ(Rect().AnchoredPosition().x, 25.0f);
    // Play reads the position anew, so the By amount counts from 25 and ends at 75 instead of 50.
    move.Play();
    RunToEnd(move, 0.25f);
    EXPECT_FLOAT_EQ(Rect().AnchoredPosition().x, 75.0f);
}

TEST_F(TypedTweens, ScaleWritesXYAndFlattensZ) {
    CTweenScale scale(m_go, {2, 3}, 0.5f);
    // Without an id the tween takes the name of its object.
    EXPECT_EQ(scale.TweenId(), "Box");
    scale.Play();
    RunToEnd(scale, 0.25f);
    EXPECT_EQ(Rect().LocalScale(), Platform::Vec3(2, 3, 0));
}

TEST_F(TypedTweens, ScaleLoopConstructorRepeats) {
    CTweenScale scale(m_go, {2, 2}, 0.5f, LoopData(1));
    scale.Play();
    auto results = RunToEnd(scale, 0.25f);
    EXPECT_EQ(results.size(), 8u);
}

// Rotation is read as whole degrees in [0, 360); above 180 it is played as a negative angle.
struct RotationCase {
    // 350 and -10 are the same place; both are read as 350 and played from -10.
    float startDegrees;
    RotationData record;
    float mid;
    float end;
};

TEST_F(TypedTweens, RotationTakesTheShortWayFromAboveHalfATurn) {
    // In the first row the turn from -10 to 10 covers 20 degrees and passes 0 halfway; from 350 it
    // would go 340 degrees back and pass 180.
    const RotationCase cases[] = {
        {350, RotationData(10, 1.0f), 0, 10},
        {-10, RotationData(10, 1.0f), 0, 10},
        {350, RotationData(20, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f))), 0, 10},
        {90, RotationData(30, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f))), 105, 120},
        {10, RotationData(90, 1.0f), 50, 90},
    };
    for (const RotationCase& c : cases) {
        Rect().SetRotationZ(c.startDegrees);
        CTweenRotation rot("tw_turn", TargetType::UiRect, m_go, c.record);
        rot.Play();
        rot.UpdateTween(0.1f);
        float lo = 1e9f, hi = -1e9f;
        rot.UpdateTween(0.5f);
        EXPECT_NEAR(Rect().RotationZ(), c.mid, 1e-3f) << c.startDegrees;
        // Sampling begins after the halfway check, so the spread may be no wider than from mid to
        // end.
        while (rot.UpdateTween(0.05f)) {
            lo = std::min(lo, Rect().RotationZ());
            hi = std::max(hi, Rect().RotationZ());
        }
        EXPECT_NEAR(Rect().RotationZ(), c.end, 1e-3f) << c.startDegrees;
        // Never more than the requested turn.
        EXPECT_LE(hi - lo, std::fabs(c.end - c.mid) + 1e-3f) << c.startDegrees;
    }
}

TEST_F(TypedTweens, RotationChainContinuesFromEachEnd) {
    Rect().SetRotationZ(0);
    CTweenRotation rot("tw_turn", TargetType::UiRect, m_go,
                       std::vector<RotationData>{
                           RotationData(200, 1.0f),
                           RotationData(20, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f)))});
    rot.Play();
    RunToEnd(rot, 0.25f);
    // 200 is continued as -160; by 20 gives -140, the same place as 220.
    EXPECT_NEAR(Rect().RotationZ(), -140.0f, 1e-3f);
}

TEST_F(TypedTweens, FadeFlipSnapsToTheOppositeEndFirst) {
    auto& image = m_go->AddComponent<Platform::Image>();
    image.SetColor({1, 0, 0, 0.3f});
    CTweenFade fadeOut(m_go, 0.0f, 1.0f, TargetType::Image, true);
    fadeOut.Play();
    // The snap happens in Play, before an update: fading to 0 starts from 1 and ignores the 0.3
    // set above. Half a second into the fade the value is therefore 0.5, not 0.15.
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    fadeOut.UpdateTween(0.1f);
    fadeOut.UpdateTween(0.5f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);

    image.SetColor({1, 0, 0, 0.3f});
    CTweenFade fadeIn(m_go, 1.0f, 1.0f, TargetType::Image, true);
    fadeIn.Play();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);

    // Without the flag the fade starts where the alpha is.
    image.SetColor({1, 0, 0, 0.3f});
    CTweenFade plain(m_go, 1.0f, 1.0f, TargetType::Image, false);
    plain.Play();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.3f);
}

TEST_F(TypedTweens, FadeInitReplacesDataLoopAndFlip) {
    auto& image = m_go->AddComponent<Platform::Image>();
    image.SetColor({1, 1, 1, 0.5f});
    CTweenFade fade(m_go, 1.0f, 1.0f, TargetType::Image);
    // Init overrides the constructor's target of 1 with 0, so the flip now snaps to 1.
    fade.Init({FadeData(0.0f, 0.5f)}, LoopData(1), true);
    fade.Play();
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    auto results = RunToEnd(fade, 0.25f);
    // One repetition makes 2 * 4 updates, and ending at 0 shows that the default loop restarts
    // instead of turning round.
    EXPECT_EQ(results.size(), 8u);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
}

TEST_F(TypedTweens, ColorStartsFromThePropertyAndByAddsToEveryChannel) {
    auto& image = m_go->AddComponent<Platform::Image>();
    image.SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    CTweenColor color(
        "tw_tint", TargetType::Image, m_go,
        {ColorData({0.1f, 0.2f, 0.3f, 0.4f}, TweenData(TweenType::By, Easing::Linear, TimeData(1.0f)))});
    color.Play();
    color.UpdateTween(0.1f);
    color.UpdateTween(0.5f);
    // Half of the 0.1 is added to 0.2 by now. By applies to alpha as well: 0.5 + 0.4 = 0.9 at the
    // end.
    EXPECT_NEAR(image.GetColor().r, 0.25f, 1e-6f);
    RunToEnd(color, 0.25f);
    EXPECT_NEAR(image.GetColor().r, 0.3f, 1e-6f);
    EXPECT_NEAR(image.GetColor().g, 0.4f, 1e-6f);
    EXPECT_NEAR(image.GetColor().b, 0.5f, 1e-6f);
    EXPECT_NEAR(image.GetColor().a, 0.9f, 1e-6f);
}

TEST_F(TypedTweens, NumberCountsFromItsOwnStartWithoutReadingTheText) {
    auto& text = m_go->AddComponent<Platform::Text>();
    text.SetText("987");
    CTweenNumber number("tw_count", TargetType::Text, m_go,
                        NumberData(0, 10, Easing::Linear, TimeData(1.0f)));
    number.Play();
    std::vector<std::string> shown;
    while (number.UpdateTween(0.05f))
        shown.push_back(text.GetText());
    // The finishing update returns false and skips the loop body, so its text is added here.
    shown.push_back(text.GetText());
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "10");
    int last = 0;
    for (const std::string& s : shown) {
        ASSERT_FALSE(s.empty());
        // Checked before stoi; it also rules out a minus sign and a decimal point.
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) << s;
        int n = std::stoi(s);
        // Updates outnumber the values from 0 to 10, so a number may show twice in a row, but a
        // smaller one may not follow.
        EXPECT_GE(n, last);
        last = n;
    }
}

TEST_F(TypedTweens, CompletionCallbackRunsOnEveryUpdateThatFindsItFinished) {
    int calls = 0;
    CTweenMove move(m_go, {10, 0}, 0.5f);
    // The setters can be chained, and Start closes the chain by beginning to play.
    move.SetLoop(0, Loop::Restart).SetCompleteCallback([&] { ++calls; }).Start();
    RunToEnd(move, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move.UpdateTween(0.25f));
    EXPECT_FALSE(move.UpdateTween(0.25f));
    // The callback is not limited to one run: each further update of the finished tween calls it
    // again, so an owner who wants a single call must stop updating at the first false.
    EXPECT_EQ(calls, 3);
}

TEST_F(TypedTweens, DurationRangeIsDrawnWithinItsEnds) {
    CTweenMove move(m_go, {100, 0}, RangeData(0.5f, 1.0f));
    move.Play();
    auto results = RunToEnd(move, 0.05f);
    // One delay frame, 10 to 20 frames of motion, one finishing frame.
    EXPECT_GE(results.size(), 12u);
    EXPECT_LE(results.size(), 22u);
    EXPECT_EQ(Rect().AnchoredPosition(), Vec2(100, 0));
}

} // namespace
