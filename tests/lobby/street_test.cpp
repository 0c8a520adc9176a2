// The real lobby played with the finger at the three screen shapes: the street slides under a
// swipe, from its backdrop or from an entrance, within the arrows' limits; a swipe never enters
// an aisle, a tap does. The list never hides an entrance: it folds away whenever the street
// moves, and its tab opens and folds it.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tween/TweenComponents.h"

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
    Larkmoor::LobbyController& Controller() {
        return *Find("Lobby").GetComponent<Larkmoor::LobbyController>();
    }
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

// A rectangle's extent on the screen, in pixels (y up).
Platform::Rect OnScreen(const Platform::UiRect& rect) {
    Vec2 c[4];
    rect.WorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// More than a pixel of one lies on the other, both ways.
bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    const float across = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
    const float up = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
    return across > 1 && up > 1;
}

// The part of r inside by.
Platform::Rect Clip(const Platform::Rect& r, const Platform::Rect& by) {
    const Vec2 min(std::max(r.x, by.x), std::max(r.y, by.y));
    const Vec2 max(std::min(r.Max().x, by.Max().x), std::min(r.Max().y, by.Max().y));
    return {min.x, min.y, std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
}

// The entrances that a rectangle covers where both are on the screen, by name.
std::string Covered(RealLobby& lobby, const Platform::UiRect& cover) {
    const Platform::Rect screen{0, 0, lobby.rt.ScreenSize().x, lobby.rt.ScreenSize().y};
    const Platform::Rect over = Clip(OnScreen(cover), screen);
    std::string names;
    for (const Platform::UiRect* entrance : lobby.Controller().m_aisles)
        if (Overlap(Clip(OnScreen(*entrance), screen), over)) names += entrance->Name() + " ";
    return names;
}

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
        if (!nearest ||
            std::abs(entrance->WorldPosition().x - middle) < std::abs(nearest->WorldPosition().x - middle))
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

TEST_P(Street, TheListFoldsAwayWheneverTheStreetMovesAndItsTabOpensAndFoldsIt) {
    RealLobby lobby(GetParam());
    Larkmoor::LobbyController& controller = lobby.Controller();
    Platform::UiRect& list = lobby.Find("ListDrawer/List").Rect();
    Platform::UiRect& tab = lobby.Find("ListDrawer/ListTab").Rect();
    Platform::UiRect& street = lobby.Find("Street").Rect();
    const Vec2 limits = lobby.Limits();
    const float screenLeft = 0;

    // Open at the street's left end, beside the first entrance.
    EXPECT_FALSE(controller.IsListFolded());
    EXPECT_EQ(Covered(lobby, list), "");
    EXPECT_EQ(Covered(lobby, tab), "");

    // Every place of the street: once it has moved there the list is folded, off the screen
    // but for its tab at the left edge, and neither covers an entrance.
    for (float x = limits.y - 40; x >= limits.x; x -= 40) {
        SCOPED_TRACE(x);
        street.SetAnchoredPosition({x, street.AnchoredPosition().y});
        lobby.Frames(30);
        ASSERT_TRUE(controller.IsListFolded());
        EXPECT_LE(OnScreen(list).Max().x, screenLeft + 1);
        EXPECT_NEAR(OnScreen(tab).x, screenLeft, 1);
        EXPECT_EQ(Covered(lobby, list), "");
        EXPECT_EQ(Covered(lobby, tab), "");
    }

    // The tab brings the list back where the scene has it, and folds it again.
    const Platform::Rect folded = OnScreen(tab);
    lobby.Tap(folded.Center());
    lobby.Frames(30);
    EXPECT_FALSE(controller.IsListFolded());
    EXPECT_GT(OnScreen(list).x, screenLeft);
    lobby.Tap(OnScreen(tab).Center());
    lobby.Frames(30);
    EXPECT_TRUE(controller.IsListFolded());
    EXPECT_EQ(OnScreen(tab), folded);

    // A turned screen keeps the fold and fits it anew: the tab stays at the left edge.
    lobby.rt.SetScreenSize({GetParam().y, GetParam().x});
    lobby.Frames(2);
    EXPECT_TRUE(controller.IsListFolded());
    EXPECT_NEAR(OnScreen(tab).x, screenLeft, 1);
    EXPECT_LE(OnScreen(list).Max().x, screenLeft + 1);
    EXPECT_EQ(lobby.log.Count(Platform::LogLevel::Error), 0);
}

// A window made wider, narrower or turned while the street stands at an end: the street's ends
// follow the new width and the street stays within them, so it still covers the screen and
// reaches every entrance.
TEST_P(Street, AResizedScreenRefitsTheStreetsEndsAndItStillCoversTheScreen) {
    RealLobby lobby(GetParam());
    Platform::UiRect& street = lobby.Find("Street").Rect();
    Platform::UiRect& area = lobby.Find("Lobby").Rect();
    const Vec2 sizes[] = {{1280, 720}, {2560, 1080}, {720, 1280}, {1600, 720}};
    for (bool rightEnd : {true, false}) {
        for (Vec2 size : sizes) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << (rightEnd ? " right" : " left"));
            const Vec2 before = lobby.Limits();
            street.SetAnchoredPosition({rightEnd ? before.x : before.y, street.AnchoredPosition().y});
            lobby.Frames(1);
            lobby.rt.SetScreenSize(size);
            lobby.Frames(2);
            const float reach = street.Width() / 2 - area.Width() / 2;
            EXPECT_NEAR(lobby.Limits().x, -reach, 0.01);
            EXPECT_NEAR(lobby.Limits().y, reach, 0.01);
            EXPECT_GE(street.AnchoredPosition().x, -reach - 0.01f);
            EXPECT_LE(street.AnchoredPosition().x, reach + 0.01f);
            const Platform::Rect on = OnScreen(street);
            EXPECT_LE(on.x, 0.5f);
            EXPECT_GE(on.Max().x, size.x - 0.5f);
            auto* toCashier = lobby.Find("StreetToCashier").GetComponent<Talvero::TweenMove>();
            EXPECT_NEAR(toCashier->m_moveData[0].m_pos.x, -reach, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Street, ::testing::Values(Vec2(1280, 720), Vec2(2560, 1080), Vec2(720, 1280)),
                         [](const auto& info) {
                             return "At" + std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });
