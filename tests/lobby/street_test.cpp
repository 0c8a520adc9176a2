// The real lobby played with the finger at the three screen shapes: the street slides under a
// swipe, from its backdrop or from an entrance, within the arrows' limits; a swipe never enters
// an aisle, a tap does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "BuildPaths.h"
#include "game/LobbyController.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdPositionMoverReceiver.h"
#include "support/files_support.h"

using Platform::Vec2;

namespace {

// No consent form or interstitial of the house ads in the way of the finger.
bool HouseAdsOff() {
    return setenv("LARKMOOR_HOUSE_ADS", "off", 1) == 0;
}

// The game on the real assets at one screen size, consent given, in the lobby.
struct RealLobby {
    explicit RealLobby(Vec2 size)
        : adsOff(HouseAdsOff()), previousDataDir(Platform::DataFolder::Path()),
          rt(Platform::RuntimeOptions{BuildPaths::Assets(), size, kDt}) {
        Platform::DataFolder::SetPath(dataDir.path);
        Platform::Input::Reset();
        EXPECT_TRUE(rt.LoadBuildList());
        EXPECT_TRUE(rt.LoadSceneNow(rt.BuildList().front()));
        Frames(60);
        if (Platform::SceneObject* accept = rt.FindObject("Engine/PrivacyPolicyManager(Clone)/Panel/Accept"))
            Tap(accept->Rect().WorldPosition());
        Frames(30);
        rt.LoadScene("lobby");
        Frames(10);
        EXPECT_EQ(rt.ActiveScene().name, "lobby");
    }
    ~RealLobby() { Platform::DataFolder::SetPath(previousDataDir); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(kDt);
    }
    void Down(Vec2 at) {
        finger = at;
        Platform::Input::InjectPointerDown(at);
        Frames(1);
    }
    // In moves of at most 20 pixels, one frame each.
    void MoveBy(Vec2 offset) {
        const Vec2 from = finger;
        const int steps = std::max(1, static_cast<int>(std::ceil(offset.Length() / 20.0f)));
        for (int i = 1; i <= steps; ++i) {
            finger = from + offset * (static_cast<float>(i) / steps);
            Platform::Input::InjectPointerMove(finger);
            Frames(1);
        }
    }
    void Up() {
        Platform::Input::InjectPointerUp(finger);
        Frames(1);
    }
    void Tap(Vec2 at) {
        Down(at);
        Up();
    }

    Platform::SceneObject& Find(const std::string& path) {
        Platform::SceneObject* o = rt.FindObject("Canvas/Root/Main/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Vec2 ScreenOf(const std::string& path) { return Find(path).Rect().WorldPosition(); }
    float StreetX() { return Find("Street").Rect().AnchoredPosition().x; }
    Larkmoor::LobbyController& Controller() { return *Find("Lobby").GetComponent<Larkmoor::LobbyController>(); }
    Vec2 Limits() { return Controller().m_bgMover->m_xMoveLimit; }
    bool Shown(const std::string& path) { return Find(path).ActiveSelf(); }

    static constexpr float kDt = 1.0f / 60.0f;
    bool adsOff;
    Platform::LogCapture log;
    TestSupport::TempFolder dataDir{"street"};
    std::string previousDataDir;
    Platform::Runtime rt;
    Vec2 finger;
};

class Street : public ::testing::TestWithParam<Vec2> {};

} // namespace

TEST_P(Street, ASwipeFromAnEntranceSlidesTheStreetToItsEndWithoutEnteringAndATapEnters) {
    RealLobby lobby(GetParam());
    const Vec2 limits = lobby.Limits();
    ASSERT_LT(limits.x, limits.y);
    // At its left end: only the arrow to the right shows.
    EXPECT_FLOAT_EQ(lobby.StreetX(), limits.y);
    EXPECT_FALSE(lobby.Shown("ArrowLeft"));
    EXPECT_TRUE(lobby.Shown("ArrowRight"));

    // The finger goes down on the first entrance and is held 200 pixels to the left: the street
    // follows it, further the longer it is held, and stops exactly at its right end.
    lobby.Down(lobby.ScreenOf("Street/Entrance_fruit"));
    lobby.MoveBy({-200, 0});
    lobby.Frames(10);
    const float moving = lobby.StreetX();
    EXPECT_LT(moving, limits.y - 100);
    lobby.Frames(600);
    EXPECT_FLOAT_EQ(lobby.StreetX(), limits.x);
    lobby.Up();
    lobby.Frames(90);
    EXPECT_EQ(lobby.rt.ActiveScene().name, "lobby") << "a swipe is no tap on the entrance";
    EXPECT_FLOAT_EQ(lobby.StreetX(), limits.x);
    EXPECT_TRUE(lobby.Shown("ArrowLeft"));
    EXPECT_FALSE(lobby.Shown("ArrowRight"));

    // Back to the right from the backdrop; a short swipe moves it a little, and it stays put once
    // the finger is lifted.
    Platform::UiRect& wall = lobby.Find("Street/Wall3").Rect();
    lobby.Down(wall.WorldPosition() + Vec2(0, wall.Height() * wall.LossyScale().y * 0.4f));
    lobby.MoveBy({150, 0});
    lobby.Frames(20);
    lobby.Up();
    const float rest = lobby.StreetX();
    EXPECT_GT(rest, limits.x + 50);
    EXPECT_LT(rest, limits.y);
    lobby.Frames(30);
    EXPECT_FLOAT_EQ(lobby.StreetX(), rest);
    EXPECT_TRUE(lobby.Shown("ArrowLeft"));
    EXPECT_TRUE(lobby.Shown("ArrowRight"));

    // A touch that wanders less than the swipe threshold is a tap: the entrance nearest the
    // middle of the screen is entered.
    const Platform::UiRect* nearest = nullptr;
    const float middle = GetParam().x / 2;
    for (const Platform::UiRect* entrance : lobby.Controller().m_aisles)
        if (!nearest || std::abs(entrance->WorldPosition().x - middle) < std::abs(nearest->WorldPosition().x - middle))
            nearest = entrance;
    ASSERT_NE(nearest, nullptr);
    const std::string aisle = "aisle_" + nearest->Name().substr(std::string("Entrance_").size());
    lobby.Down(nearest->WorldPosition());
    lobby.MoveBy({-30, 0});
    lobby.Up();
    EXPECT_FLOAT_EQ(lobby.StreetX(), rest);
    lobby.Frames(90);
    EXPECT_EQ(lobby.rt.ActiveScene().name, aisle);
    EXPECT_EQ(lobby.log.Count(Platform::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Street, ::testing::Values(Vec2(1280, 720), Vec2(2560, 1080), Vec2(720, 1280)),
                         [](const auto& info) {
                             return "At" + std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });
