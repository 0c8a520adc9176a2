#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "ui/CScreenManager.h"
#include "ui/CViewManager.h"
#include "ui/IViewManager.h"

using namespace Talvero;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

constexpr float kDt = 0.1f;

struct Journal : IViewListener {
    Strings heard;
    void OnChangeVisibility(std::string_view viewId, ViewState state) override {
        heard.push_back(std::string(viewId) + ":" + ViewStateName(state));
    }
};

// The views fixture scene on a 1280 x 720 screen: screens "home" (default, 0.5 s fades), "shop"
// (0.5 s fades on a child) and "bare" (no tweens, plus a second screen claiming the same id), and
// navigators tapped through the input layer.
struct Views {
    // Declared before the runtime so that it already captures while the scene loads and starts,
    // when bad settings are reported.
    Platform::LogCapture log;
    std::unique_ptr<Platform::Runtime> rt;
    CScreenManager* manager = nullptr;
    Journal journal;

    explicit Views(bool stackable = false, TweenerType type = TweenerType::Simultaneous) {
        Platform::RuntimeOptions options;
        options.assetsDir = std::string(BuildPaths::Fixtures()) + "/ui";
        options.fixedDeltaTime = kDt;
        rt = std::make_unique<Platform::Runtime>(options);
        rt->LoadBuildList();
        EXPECT_TRUE(rt->LoadSceneNow("views"));
        manager = Find("Canvas/Screens")->GetComponent<CScreenManager>();
        manager->m_isStackable = stackable;
        manager->m_transitionType = type;
        Frame();
        manager->AddScreenListener(journal);
    }
    Platform::SceneObject* Find(const std::string& path) { return rt->FindObject(path); }
    bool Shown(const std::string& name) { return Find("Canvas/" + name)->ActiveSelf(); }
    void Frame() { rt->Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    Vec2 ScreenOf(const std::string& name) { return Find("Canvas/" + name)->Rect().WorldPosition(); }
    void Tap(const std::string& name) {
        Platform::Input::InjectPointerDown(ScreenOf(name));
        Platform::Input::InjectPointerUp(ScreenOf(name));
        Frames(2);
    }
    Strings Stack() {
        Strings ids;
        for (IView* v : manager->ViewManager()->Showings())
            ids.push_back(v->GetViewData().m_viewId);
        return ids;
    }
};

} // namespace

TEST(Views, StartShowsTheDefaultViewWithItsTweensAndHidesTheOthersAtOnce) {
    Views v;
    EXPECT_TRUE(v.Shown("Home"));
    EXPECT_FALSE(v.Shown("Shop"));
    EXPECT_FALSE(v.Shown("Bare"));
    EXPECT_TRUE(v.manager->ViewManager()->IsTransitioning());
    EXPECT_EQ(v.Stack(), Strings({"home"}));
    // 0.6 s is enough for the 0.5 s fade to finish.
    v.Frames(6);
    EXPECT_EQ(v.journal.heard, Strings({"home:DidAppear"}));
    EXPECT_FALSE(v.manager->ViewManager()->IsTransitioning());
}

TEST(Views, SwitchingWithoutStackingHidesTheTopAndTellsListenersInOrder) {
    Views v;
    v.Frames(6);
    v.journal.heard.clear();
    v.Tap("NavShop");
    EXPECT_TRUE(v.Shown("Shop"));
    EXPECT_EQ(v.journal.heard, Strings({"home:WillDisappear", "shop:WillAppear"}));
    // Refused while the transition plays, and home is not visible-and-shown twice.
    v.Tap("NavHome");
    // The two taps have used at most 0.4 s, so the 0.5 s fades are still playing and a direct call
    // is refused just like the tap.
    EXPECT_FALSE(v.manager->ShowScreen("shop", true));
    v.Frames(6);
    EXPECT_EQ(v.journal.heard,
              Strings({"home:WillDisappear", "shop:WillAppear", "home:DidDisappear", "shop:DidAppear"}));
    EXPECT_FALSE(v.Shown("Home"));
    EXPECT_EQ(v.Stack(), Strings({"shop"}));
    // Showing what already shows is refused and plays nothing.
    EXPECT_FALSE(v.manager->ShowScreen("shop", true));
    EXPECT_FALSE(v.manager->ViewManager()->IsTransitioning());
}

TEST(Views, StepByStepPlaysTheHideBeforeTheShow) {
    struct Case {
        TweenerType type;
        Strings afterThreeQuarters;
    };
    for (const Case& c : {Case{TweenerType::Simultaneous, {"home:DidDisappear", "shop:DidAppear"}},
                          Case{TweenerType::StepByStep, {"home:DidDisappear"}}}) {
        Views v(false, c.type);
        v.Frames(6);
        v.Tap("NavShop");
        // Drops what was announced at the start of the transition. The step-by-step case then
        // expects no "shop:WillAppear" either, so that one is sent at the start as well, not when
        // the show begins to play after the hide.
        v.journal.heard.clear();
        // 0.8 s into the 0.5 s hide and the 0.5 s show.
        v.Frames(7);
        EXPECT_EQ(v.journal.heard, c.afterThreeQuarters) << int(c.type);
        // Played one after the other, the two fades need 1.0 s; these frames take the total past
        // that.
        v.Frames(6);
        EXPECT_EQ(v.journal.heard.back(), "shop:DidAppear") << int(c.type);
    }
}

// The taps do not wait for the fades: the first comes while "home" is still appearing, yet each
// view is added. Without stacking, a switch during a transition is refused.
TEST(Views, StackedViewsPileUpAndEachHideTakesItsOwnOff) {
    Views v(true);
    v.Tap("NavShop");
    EXPECT_EQ(v.Stack(), Strings({"home", "shop"}));
    EXPECT_TRUE(v.Shown("Home"));
    v.Tap("NavBare");
    EXPECT_EQ(v.Stack(), Strings({"home", "shop", "bare"}));
    // A view without tweens switches at once and nobody hears about it.
    EXPECT_TRUE(v.Shown("Bare"));
    for (const std::string& heard : v.journal.heard)
        EXPECT_EQ(heard.find("bare"), std::string::npos) << heard;
    v.Frames(6);
    // Takes "shop" out of the middle of the stack; the views below and above it keep their places.
    v.Tap("NavShopOff");
    v.Frames(6);
    EXPECT_EQ(v.Stack(), Strings({"home", "bare"}));
    EXPECT_FALSE(v.Shown("Shop"));
    EXPECT_TRUE(v.Shown("Bare"));
}

TEST(Views, NavigatorListenersFollowTheirViewFromTheStartOfEachTransition) {
    Views v;
    v.Frames(6);
    EXPECT_FALSE(v.Shown("ShopBadge"));
    v.Tap("NavShop");
    EXPECT_TRUE(v.Shown("ShopBadge"));
    v.Frames(6);
    v.Tap("NavHome");
    // The badge goes off as soon as its view begins to leave, about 0.2 s into the fade, while the
    // view itself stays active until the fade ends.
    EXPECT_FALSE(v.Shown("ShopBadge"));
    EXPECT_TRUE(v.Shown("Shop")); // still fading out
}

TEST(Views, AHoldNavigatorSwitchesOnlyOnceHeldLongEnough) {
    Views v;
    v.Frames(6);
    v.Tap("NavHold");
    EXPECT_FALSE(v.Shown("Shop"));
    Platform::Input::InjectPointerDown(v.ScreenOf("NavHold"));
    // The finger is still down after 0.5 s without a switch, and after 1.2 s the switch has
    // happened without a release, so the hold time lies between the two.
    v.Frames(5);
    EXPECT_FALSE(v.Shown("Shop"));
    v.Frames(7);
    EXPECT_TRUE(v.Shown("Shop"));
    Platform::Input::InjectPointerUp(v.ScreenOf("NavHold"));
    v.Frames(2);
}

TEST(Views, BadSettingsAreLoggedByNameAndTheSceneGoesOn) {
    Views v;
    EXPECT_TRUE(v.log.Contains("screen navigator Canvas/NavGhost: no view named \"nowhere\""));
    EXPECT_TRUE(v.log.Contains("screen Canvas/Bare: no tweens"));
    EXPECT_TRUE(v.log.Contains("view id \"bare\" of Canvas/Twin is taken"));
    v.Tap("NavGhost");
    v.Frames(6);
    EXPECT_TRUE(v.Shown("Home"));
    // The id still leads to Canvas/Bare, which claimed it first; the refused twin has not replaced
    // it.
    v.Tap("NavBare");
    EXPECT_TRUE(v.Shown("Bare"));
}
