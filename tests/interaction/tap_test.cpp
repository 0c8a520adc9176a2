/*
 * Checks that taps step an object through its cycle of states and raise the event of the state
 * reached. The first tests build a lamp in a PlayScene, give it states through the Tappable helper
 * and compare the events gathered by Broadcasts with the expected ids. The TapGame tests play a
 * fixture game instead: a Run boots it and opens the scene, and leaving that scene writes the
 * saved state into a temporary data folder. Returning, or starting a second Run on the same
 * folder, shows what is restored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "BuildPaths.h"
#include "interaction/interaction_support.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "pretend/components/PtdTappable.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// Gives the object a cycle of that many states, where state i raises "ev_state_i". Call it before
// the scene's first frame, so that the component starts up with its data; with 0 states the cycle
// stays empty.
PtdTappable& Tappable(PlayScene& s, PtdObject& obj, int states, int startIdx) {
    auto& t = s.Add<PtdTappable>(obj);
    for (int i = 0; i < states; ++i)
        t.m_tapData.push_back(TapSenderEv("lamp", "ev_state_" + std::to_string(i)));
    t.m_startIdx = startIdx;
    return t;
}

Strings States(std::initializer_list<int> idx) {
    Strings out;
    for (int i : idx)
        out.push_back("ev_state_" + std::to_string(i));
    return out;
}

} // namespace

struct CycleCase {
    const char* name;
    int startIdx;
    Strings raised;
};
// GoogleTest finds this overload through the type of its argument and prints the case's name
// instead of its raw bytes.
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class TapCycle : public ::testing::TestWithParam<CycleCase> {};

// A tap first moves to the next state and then raises that state's event, so a lamp resting on
// state 0 raises 1, 2, 0, 1. The index is also kept as text in the object's data: after those four
// taps the last record is tap_idx0 with "1".
TEST_P(TapCycle, EachTapRaisesTheNextState) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& lamp = s.Obj("Lamp", {0, 0}, {80, 80});
    PtdTappable& tap = Tappable(s, lamp, 3, GetParam().startIdx);
    s.Start();
    for (size_t i = 0; i < GetParam().raised.size(); ++i)
        s.Tap(PlayScene::ScreenOf(lamp));
    EXPECT_EQ(sent.Ids(), GetParam().raised);
    EXPECT_EQ(lamp.ObjectData().kv.back().k, "tap_idx0");
    EXPECT_EQ(lamp.ObjectData().kv.back().v, std::to_string(tap.Index()));
}

INSTANTIATE_TEST_SUITE_P(Cases, TapCycle,
                         ::testing::Values(CycleCase{"FromTheFirst", 0, States({1, 2, 0, 1})},
                                           // Beyond the cycle: it rests on the last state.
                                           CycleCase{"FromBeyondTheEnd", 7, States({0, 1, 2})},
                                           // Before the first: the first tap raises state 0.
                                           CycleCase{"FromBeforeTheFirst", -1, States({0, 1, 2, 0})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tappable, ATapBlockIgnoresTapsUntilItHasRunOut) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& lamp = s.Obj("Lamp", {0, 0}, {80, 80});
    PtdTappable& tap = Tappable(s, lamp, 3, 0);
    tap.m_hasNextTapDelay = true;
    tap.m_delayTapTime = 0.5f;
    const float dt = 0.25f;
    s.Frame(dt);
    auto tapOnce = [&] {
        Platform::Input::InjectPointerDown(PlayScene::ScreenOf(lamp));
        s.Frame(dt);
        Platform::Input::InjectPointerUp(PlayScene::ScreenOf(lamp));
        s.Frame(dt);
    };
    tapOnce();
    EXPECT_FALSE(tap.IsTappable());
    // Released 0.5 s after the first tap: the block has not run out yet.
    tapOnce();
    EXPECT_EQ(sent.Ids(), States({1}));
    EXPECT_TRUE(tap.IsTappable());
    tapOnce();
    // The ignored tap did not advance the cycle either: the next event is state 2, not 0.
    EXPECT_EQ(sent.Ids(), States({1, 2}));
}

TEST(Tappable, AnInactiveTappableIgnoresTaps) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& lamp = s.Obj("Lamp", {0, 0}, {80, 80});
    Tappable(s, lamp, 3, 0).m_isInactive = true;
    s.Start();
    s.Tap(PlayScene::ScreenOf(lamp));
    EXPECT_TRUE(sent.Ids().empty());
}

TEST(Tappable, WithoutStatesTapsAreIgnoredWithALogLine) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& lamp = s.Obj("Lamp", {0, 0}, {80, 80});
    Tappable(s, lamp, 0, 0);
    s.Start();
    s.Tap(PlayScene::ScreenOf(lamp));
    EXPECT_TRUE(sent.Ids().empty());
    EXPECT_TRUE(s.log.Contains("tappable on Lamp has no tap data, taps are ignored"));
}

TEST(Tappable, IsSolvedOnItsPuzzleState) {
    PlayScene s;
    PtdObject& lamp = s.Obj("Lamp", {0, 0}, {80, 80});
    PtdTappable& tap = Tappable(s, lamp, 3, 0);
    tap.m_isPuzzleable = true;
    tap.m_puzzleableIdx = 2;
    s.Start();
    Strings solved;
    for (int i = 0; i < 3; ++i) {
        s.Tap(PlayScene::ScreenOf(lamp));
        solved.push_back(tap.HasSolved() ? "solved" : "-");
    }
    // The taps lead to states 1, 2 and 0. Being solved follows the current state, so it is lost
    // again when the cycle moves on from 2.
    EXPECT_EQ(solved, (Strings{"-", "solved", "-"}));
}

namespace {

// The fixture game: a boot scene with the engine, a scene with a saveable lamp (a 24 x 24
// picture with a touch area) and a bell that is not saved, and a scene to go to in between.
struct TapGame : ::testing::Test {
    std::string folder;
    void SetUp() override {
        // The random number keeps the folders of test processes running at the same time apart.
        std::random_device rd;
        folder = (std::filesystem::temp_directory_path() / ("larkmoor-interaction-" + std::to_string(rd())))
                     .string();
        std::filesystem::create_directories(folder);
        Platform::DataFolder::SetPath(folder);
    }
    void TearDown() override {
        // With an error code, a folder that can't be removed does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Gives an empty text if the file does not exist, so a search in it simply finds nothing.
    std::string SavedText() {
        std::ifstream in(folder + "/ptddata.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // One session of the game, from boot to the scene with the lamp. The log is declared before
    // the runtime, so it captures from the runtime's construction until after its destruction.
    // Components are looked up anew on each call, because changing scenes replaces the objects.
    struct Run {
        Platform::LogCapture log;
        Platform::Runtime rt{
            Platform::RuntimeOptions{std::string(BuildPaths::Fixtures()) + "/interaction", {1280, 720}}};
        Run() {
            Platform::Input::Reset();
            rt.LoadBuildList();
            rt.LoadSceneNow("boot");
            rt.Step(1.0f / 60);
            rt.LoadSceneNow("taps");
            rt.Step(1.0f / 60);
        }
        PtdGameController* Controller() {
            return rt.FindObject("Canvas/Controller")->GetComponent<PtdGameController>();
        }
        PtdTappable* Tappable(const std::string& name) {
            Platform::SceneObject* o = rt.FindObject("Canvas/Main/" + name);
            return o ? o->GetComponent<PtdTappable>() : nullptr;
        }
        // Press and release each get a frame of their own, so that the game sees both.
        void Tap(Vec2 at) {
            Platform::Input::InjectPointerDown(at);
            rt.Step(1.0f / 60);
            Platform::Input::InjectPointerUp(at);
            rt.Step(1.0f / 60);
        }
        // Goes through the controller of the current scene, as the game does, so that the state is
        // saved on the way. After the two frames the new scene's objects can be looked up.
        void Leave(const std::string& scene) {
            Controller()->ToScene(scene);
            rt.Step(1.0f / 60);
            rt.Step(1.0f / 60);
        }
    };
};

// Screen points: the lamp is at (-200, 0) from the centre of a 1280 x 720 screen, the bell at (200, 0).
const Vec2 kLamp{440, 360};
const Vec2 kBell{840, 360};

} // namespace

TEST_F(TapGame, TheLampsStateIsSavedWhenLeavingAndRestoredOnReturn) {
    Run run;
    Broadcasts sent;
    // 20 units off the centre: beside the small picture, inside its 50 x 50 touch area.
    run.Tap(kLamp + Vec2(20, 0));
    run.Tap(kLamp + Vec2(-20, 20));
    run.Tap(kBell);
    // The lamp goes from state 0 to 1 (dim) and 2 (bright); the bell starts on state 1 and comes
    // round to 0.
    EXPECT_EQ(sent.Ids(), (Strings{"ev_lamp_dim", "ev_lamp_bright", "ev_bell_0"}));

    run.Leave("away");
    EXPECT_NE(SavedText().find(R"({"k":"tap_idx0","v":"2"})"), std::string::npos) << SavedText();
    run.Leave("taps");
    ASSERT_NE(run.Tappable("Lamp"), nullptr);
    EXPECT_EQ(run.Tappable("Lamp")->Index(), 2);
    // The bell is not saved: it rests on its start state again.
    EXPECT_EQ(run.Tappable("Bell")->Index(), 1);

    sent.Clear();
    run.Tap(kLamp);
    run.Tap(kBell);
    // The lamp goes on from its restored state 2 round to 0. The bell raises the same event as
    // before, since it started again from 1 and not from the 0 it was left on.
    EXPECT_EQ(sent.Ids(), (Strings{"ev_lamp_off", "ev_bell_0"}));
}

TEST_F(TapGame, AStoredStateBeyondTheCycleRestsOnTheLastState) {
    {
        // The inner block ends this session before the file is edited, so that the next one starts
        // from the edited text.
        Run run;
        run.Tap(kLamp);
        run.Leave("away");
    }
    // The scene was edited since: the lamp's record names a state it no longer has.
    std::string text = SavedText();
    const std::string stored = R"({"k":"tap_idx0","v":"1"})";
    // Stops the test here if the record is missing, as replacing at npos would throw.
    ASSERT_NE(text.find(stored), std::string::npos) << text;
    text.replace(text.find(stored), stored.size(), R"({"k":"tap_idx0","v":"9"})");
    // The temporary stream is flushed and closed at the end of this statement, before the second
    // session reads the file.
    std::ofstream(folder + "/ptddata.txt") << text;

    Run run;
    Broadcasts sent;
    EXPECT_EQ(run.Tappable("Lamp")->Index(), 2);
    run.Tap(kLamp);
    EXPECT_EQ(sent.Ids(), Strings{"ev_lamp_off"});
}
