#include <gtest/gtest.h>

#include <ostream>

#include "interaction/interaction_support.h"
#include "platform/Input.h"
#include "pretend/components/PtdPressable.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// Frames of a quarter second: held times add up exactly.
constexpr float kDt = 0.25f;

struct PressScene {
    PlayScene s;
    Broadcasts sent;
    PtdObject& button = s.Obj("Button", {0, 0}, {80, 80});
    PtdPressable& press = s.Add<PtdPressable>(button);

    explicit PressScene(bool additive) {
        press.m_duration = 1;
        press.m_isAdditive = additive;
        press.m_hasStartPressEv = true;
        press.m_startPressEv = BaseSenderEv("button", "ev_down");
        press.m_hasReleaseEv = true;
        press.m_releaseEv = BaseSenderEv("button", "ev_up");
        press.m_hasExceedEv = true;
        press.m_exceedDurationEv = BaseSenderEv("button", "ev_held");
        s.Frame(kDt);
    }
    // Down for the given number of frames (the frame it goes down in included).
    void Hold(int frames) {
        Platform::Input::InjectPointerDown(PlayScene::ScreenOf(button));
        for (int i = 0; i < frames; ++i)
            s.Frame(kDt);
        Platform::Input::InjectPointerUp(PlayScene::ScreenOf(button));
        s.Frame(kDt);
    }
};

} // namespace

struct PressCase {
    const char* name;
    bool additive;
    // Frames of a quarter second per press.
    std::vector<int> presses;
    int fired;
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PressHold : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressHold, FiresTheDurationEventAsOftenAsTheHoldingTimeAllows) {
    PressScene p(GetParam().additive);
    for (int frames : GetParam().presses)
        p.Hold(frames);
    EXPECT_EQ(p.sent.Count("ev_held"), GetParam().fired);
    EXPECT_EQ(p.sent.Count("ev_down"), static_cast<int>(GetParam().presses.size()));
    EXPECT_EQ(p.sent.Count("ev_up"), static_cast<int>(GetParam().presses.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PressHold,
                         ::testing::Values(
                             // One second is not more than the duration; 2.5 s of one hold are two durations.
                             PressCase{"OneSecond", false, {4}, 0},
                             PressCase{"TwoAndAHalfSeconds", false, {10}, 2},
                             // Let go after 0.75 s, a new press starts from nothing.
                             PressCase{"ReleasedEarlyStartsAgain", false, {3, 4}, 0},
                             // Additive: the time of all presses adds up, and it fires once in its life.
                             PressCase{"AdditiveAddsUp", true, {3, 3}, 1},
                             PressCase{"AdditiveFiresOnce", true, {3, 3, 10, 10}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pressable, AnInactivePressableStillCountsTheTimeButTellsNothing) {
    PressScene p(true);
    p.press.SetIsActive(false);
    p.Hold(3);
    EXPECT_TRUE(p.sent.Ids().empty());
    ASSERT_TRUE(p.press.HeldTime().has_value());
    EXPECT_EQ(*p.press.HeldTime(), 0.75f);
    p.press.SetIsActive(true);
    p.Hold(2);
    EXPECT_EQ(p.sent.Ids(), (Strings{"ev_down", "ev_held", "ev_up"}));
    EXPECT_FALSE(p.press.HeldTime().has_value());
}
