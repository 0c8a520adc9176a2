/*
 * Checks the link between a tween and the property it drives. A target type and a kind of data
 * together choose the element; Values() then reads the property as a list of floats and
 * SetValues() writes such a list back. Later tests run whole tweens over the same link, and the
 * last one shows that a tween without a usable target logs the reason and still plays to its end.
 */
#include <gtest/gtest.h>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/UiRect.h"
#include "tween/CTween.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/TweenTargets.h"
#include "tween_support.h"

namespace {

using namespace Talvero;

class Targets : public ::testing::Test {
  protected:
    TweenTest::Scene m_scene;
    Platform::SceneObject* m_go = m_scene.Make("Thing");
};

TEST_F(Targets, FadeGroupIsAddedAndTakesInputOnlyWhenOpaque) {
    // Checked before the tween exists, so the group found afterwards can only come from its
    // constructor.
    ASSERT_EQ(m_go->GetComponent<Platform::FadeGroup>(), nullptr);
    CTween<TweenFadeData> tween(TargetType::FadeGroup, m_go, "tw_fade");
    auto* group = m_go->GetComponent<Platform::FadeGroup>();
    ASSERT_NE(group, nullptr);

    tween.SetValues({0.5f});
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    tween.SetValues({1.0f});
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());

    // An existing group is used, not a second one.
    CTween<TweenFadeData> again(TargetType::FadeGroup, m_go, "tw_fade");
    EXPECT_EQ(m_go->GetComponents<Platform::FadeGroup>().size(), 1u);
}

TEST_F(Targets, RotationIsReadInWorldSpaceAsWholeDegrees) {
    CTween<TweenRotationData> tween(TargetType::UiRect, m_go, "tw_turn");
    m_go->Rect().SetRotationZ(-90);
    EXPECT_EQ(tween.Values(), std::vector<float>{270});
    m_go->Rect().SetRotationZ(44.4f);
    EXPECT_EQ(tween.Values(), std::vector<float>{44});
    m_go->Rect().SetRotationZ(359.7f);
    // 359.7 rounds to 360, which has to wrap to 0 to stay below a full turn.
    EXPECT_EQ(tween.Values(), std::vector<float>{0});

    // Under a turned parent the world angle is read and written.
    Platform::SceneObject* child = m_scene.Make("Child", m_go);
    child->AddComponent<Platform::Image>();
    m_go->Rect().SetRotationZ(30);
    child->Rect().SetRotationZ(15);
    CTween<TweenRotationData> childTween(TargetType::Image, child, "tw_turn");
    EXPECT_EQ(childTween.Values(), std::vector<float>{45});
    childTween.SetValues({90});
    // A world angle of 90 under a parent turned by 30 leaves 60 for the child itself.
    EXPECT_NEAR(child->Rect().RotationZ(), 60.0f, 1e-4f);
}

TEST_F(Targets, PositionAndScaleOfTheImageRectangle) {
    m_go->AddComponent<Platform::Image>();
    m_go->Rect().SetAnchoredPosition({3, 4});
    m_go->Rect().SetLocalScale({2, 2, 1});
    CTween<TweenMoveData> move(TargetType::Image, m_go, "tw_move");
    CTween<TweenScaleData> scale(TargetType::Image, m_go, "tw_scale");
    EXPECT_EQ(move.Values(), (std::vector<float>{3, 4}));
    EXPECT_EQ(scale.Values(), (std::vector<float>{2, 2}));
    move.SetValues({5, 6});
    scale.SetValues({0.5f, 0.25f});
    EXPECT_EQ(m_go->Rect().AnchoredPosition(), Platform::Vec2(5, 6));
    // Scale is read and written as x and y alone, and writing sets z to 0 even though it was 1.
    EXPECT_EQ(m_go->Rect().LocalScale(), Platform::Vec3(0.5f, 0.25f, 0));
}

TEST_F(Targets, AlphaKeepsTheColourAndColourTakesTheChannelsGiven) {
    auto& image = m_go->AddComponent<Platform::Image>();
    image.SetColor({0.1f, 0.2f, 0.3f, 1});
    CTween<TweenFadeData> fade(TargetType::Image, m_go, "tw_fade");
    fade.SetValues({0.25f});
    EXPECT_EQ(image.GetColor(), Platform::Color(0.1f, 0.2f, 0.3f, 0.25f));

    CTween<TweenColorData> color(TargetType::Image, m_go, "tw_color");
    EXPECT_EQ(color.Values(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.25f}));
    // A list shorter than four sets the leading channels: here red changes and the other three
    // stay.
    color.SetValues({0.5f});
    EXPECT_EQ(image.GetColor(), Platform::Color(0.5f, 0.2f, 0.3f, 0.25f));
}

TEST_F(Targets, ColourAndAlphaTweensOnAText) {
    auto& text = m_go->AddComponent<Platform::Text>();
    text.SetColor({0, 0, 0, 1});
    CTweenColor color("tw_color", TargetType::Text, m_go,
                      {ColorData({1, 0.5f, 0, 1}, TweenData(TimeData(0.5f)))});
    color.Play();
    // The updates happen in the condition: one ends the delay, two cover the 0.5 s and the fourth
    // returns false.
    while (color.UpdateTween(0.25f)) {
    }
    EXPECT_EQ(text.GetColor(), Platform::Color(1, 0.5f, 0, 1));

    CTweenFade fade(m_go, 0.0f, 0.5f, TargetType::Text);
    fade.Play();
    while (fade.UpdateTween(0.25f)) {
    }
    EXPECT_EQ(text.GetColor(), Platform::Color(1, 0.5f, 0, 0));
}

TEST_F(Targets, NumbersAreShownAsWholeNumbers) {
    auto& text = m_go->AddComponent<Platform::Text>();
    text.SetText("12.5");
    CTween<TweenNumberData> tween(TargetType::Text, m_go, "tw_count");
    // The text is never parsed.
    EXPECT_TRUE(tween.Values().empty());
    // Halves round away from zero, so -2.5 shows as -3; -0.2 shows as 0 without a minus sign, and
    // a large value keeps its plain digits with no exponent.
    const std::pair<float, const char*> cases[] = {
        {3.4f, "3"}, {3.5f, "4"}, {-2.5f, "-3"}, {-0.2f, "0"}, {1234567, "1234567"}};
    for (auto [value, shown] : cases) {
        tween.SetValues({value});
        EXPECT_EQ(text.GetText(), shown) << value;
    }
}

// Pairings the table leaves out, and elements that are missing, are logged and change nothing.
TEST_F(Targets, UnservedPairingsAndMissingElementsAreLoggedNotFatal) {
    Platform::LogCapture log;
    CTween<TweenMoveData> onText(TargetType::Text, m_go, "tw_move");
    EXPECT_FALSE(onText.HasTarget());
    EXPECT_TRUE(log.Contains("a Text target cannot play a move tween on Root/Thing"));

    CTween<TweenNumberData> onGroup(TargetType::FadeGroup, m_go, "tw_count");
    EXPECT_FALSE(onGroup.HasTarget());
    CTween<TweenMoveData> unknownType(static_cast<TargetType>(9), m_go, "tw_move");
    EXPECT_FALSE(unknownType.HasTarget());
    EXPECT_TRUE(log.Contains("target type 9 cannot play a move tween"));

    // Starts from an empty log so that the next message can only come from the fade. Image and
    // fade do go together; here the object has no image.
    log.Clear();
    CTweenFade fade(m_go, 0.0f, 0.5f, TargetType::Image);
    EXPECT_TRUE(log.Contains("Tween target: no image element on Root/Thing"));
    fade.Play();
    while (fade.UpdateTween(0.25f)) {
    }
    EXPECT_FALSE(fade.IsPlaying());

    CTweenMove move("tw_move", TargetType::Text, m_go, {MoveData({10, 10}, 0.5f)});
    move.Play();
    while (move.UpdateTween(0.25f)) {
    }
    // The object has a rectangle, but a Text target must not fall back to it: the position stays
    // as it was.
    EXPECT_EQ(m_go->Rect().AnchoredPosition(), Platform::Vec2(0, 0));
}

} // namespace
