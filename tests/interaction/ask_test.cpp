/*
 * Checks a question that stands between a tap and its effect. A tap on the home button sends
 * ev_home, the ask alert hears it and opens the box, and the tick or the cross closes the box and
 * sends its own event. The tests tap at screen positions and count the events that were broadcast.
 */
#include <gtest/gtest.h>

#include "interaction/interaction_support.h"
#include "platform/Graphics.h"
#include "pretend/components/PtdAskAlert.h"
#include "pretend/components/PtdTappable.h"
#include "ui/UIAlert.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;

namespace {

// A home button whose tap asks first, and a question box with a tick and a cross drawn over the
// whole screen.
struct Ask {
    // The scene must stay the first member, since the objects and areas below are created in it.
    PlayScene s;
    Broadcasts sent;
    PtdObject& home = s.Obj("Home", {500, 250}, {120, 120});
    PtdObject& asker = s.Obj("Asker", {-600, -340}, {1, 1});
    Platform::SceneObject* box = s.Area("Question", {0, 0}, {1280, 720}, s.canvas);
    Platform::SceneObject* yes = s.Area("Yes", {-150, 0}, {150, 150}, box);
    Platform::SceneObject* no = s.Area("No", {150, 0}, {150, 150}, box);

    Ask() {
        box->AddComponent<Platform::Image>();
        yes->AddComponent<Platform::Image>();
        no->AddComponent<Platform::Image>();
        auto& alert = box->AddComponent<UIAlert>();
        alert.m_buttonYes = yes;
        alert.m_buttonNo = no;
        auto& tap = s.Add<PtdTappable>(home);
        tap.m_tapData.push_back(TapSenderEv("home", "ev_home"));
        auto& ask = s.Add<PtdAskAlert>(asker);
        ask.m_alert = &alert;
        ask.m_askEv = Receiver(EventScope::Global, "ev_home");
        ask.m_yesEv = BaseSenderEv("leavequestion", "ev_home_sure");
        ask.m_noEv = BaseSenderEv("leavequestion", "ev_home_stay");
        // Starting comes last, when the alert, its buttons and the three events are all wired. It
        // also leaves the box hidden until someone asks.
        s.Start();
    }
    Vec2 Yes() { return PlayScene::ScreenOf(*yes); }
    Vec2 No() { return PlayScene::ScreenOf(*no); }
};

} // namespace

TEST(AskAlert, LeavingWaitsForTheTickAndTheCrossStays) {
    Ask a;
    EXPECT_FALSE(a.box->ActiveSelf());
    a.s.Tap(PlayScene::ScreenOf(a.home));
    EXPECT_TRUE(a.box->ActiveSelf());
    EXPECT_EQ(a.sent.Count("ev_home_sure"), 0);
    a.s.Tap(a.No());
    EXPECT_FALSE(a.box->ActiveSelf());
    EXPECT_EQ(a.sent.Count("ev_home_stay"), 1);
    EXPECT_EQ(a.sent.Count("ev_home_sure"), 0);

    a.s.Tap(PlayScene::ScreenOf(a.home));
    a.s.Tap(a.Yes());
    // The first tap closed the box, so this second one at the same place finds no tick to press,
    // and the count below stays at 1.
    a.s.Tap(a.Yes());
    EXPECT_EQ(a.sent.Count("ev_home_sure"), 1);
    EXPECT_EQ(a.sent.Count("ev_home_stay"), 1);
}

TEST(AskAlert, WithoutABoxTheAnswerIsYesAndTheLogSaysSo) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& asker = s.Obj("Asker", {0, 0}, {10, 10});
    auto& ask = s.Add<PtdAskAlert>(asker);
    ask.m_askEv = Receiver(EventScope::Internal, "ev_home");
    ask.m_yesEv = BaseSenderEv("leavequestion", "ev_home_sure");
    s.Start();
    // The receiver listens only in internal scope, so the event is sent with the asker itself as
    // the sending object.
    s.controller->BroadcastEvent(&asker, BaseSenderEv("home", "ev_home"));
    EXPECT_EQ(sent.Count("ev_home_sure"), 1);
    EXPECT_TRUE(s.log.Contains("ask alert Canvas/Main/Asker: no alert set"));
}
