/*
 * Checks how a gesture handler turns pointer events into taps, swipes and timed presses, and how
 * its listener lists behave when they change. Most tests send events by hand to the trigger on the
 * handler's object; the listeners write what they hear into a journal, which is compared as a
 * whole, so that a missing, extra or misplaced call fails. Press times do not come from the events
 * but from the handler's own update, which the test calls. The last test goes through the real
 * input layer instead, one frame for each pointer change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/EventTrigger.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "ui/CGestureHandler.h"
#include "ui/SwipeEventData.h"

using namespace Talvero;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// Cuts the fraction off, so journal entries are exact only for whole coordinates; (0.5, 0) prints
// as (0,0).
std::string Text(Vec2 v) {
    return "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + ")";
}

// A handler on one object with every family set and every list journaled. Pointer events go
// straight to the object's trigger, in the order the input layer sends them at release:
// up, click, end drag.
struct Rig {
    // Declared first: the object is created with the runtime already there, and the handler is
    // gone before the runtime is.
    Platform::Runtime rt;
    Platform::SceneObject* obj = Platform::SceneObject::Create("Thing");
    // Held by pointer so that a test can destroy the handler while the object and its trigger live
    // on.
    std::unique_ptr<CGestureHandler> handler = std::make_unique<CGestureHandler>(*obj);
    Strings log;
    Vec2 last;
    Vec2 press;

    Rig(bool startSwipe = true) {
        handler->SetTappable();
        handler->SetDraggable();
        handler->SetPressable();
        CGestureHandler& h = *handler;
        // A listener is a target, a number and a function. Target and number together identify it,
        // so a test can add its own to the same list under another target.
        h.OnTapListeners() += {this, 1, [this](Vec2 p) { log.push_back("tap" + Text(p)); }};
        if (startSwipe)
            h.OnStartSwipeListeners() +=
                {this, 2, [this](SwipeEventData e) { log.push_back("start" + Text(e.Delta) + Text(e.Pos)); }};
        h.OnSwipingListeners() +=
            {this, 3, [this](SwipeEventData e) { log.push_back("swiping" + Text(e.Delta)); }};
        h.OnEndSwipeListeners() +=
            {this, 4, [this](SwipeEventData e) { log.push_back("end" + Text(e.Delta)); }};
        h.OnStartPressListeners() += {this, 5, [this] { log.push_back("press"); }};
        h.OnEndPressListeners() += {this, 7, [this](float t) {
                                        log.push_back("released");
                                        // Kept apart from the journal because the times are sums
                                        // of floats and are compared with a tolerance.
                                        pressTimes.push_back(t);
                                    }};
    }
    std::vector<float> pressTimes;

    Platform::EventTrigger& Trigger() { return *obj->GetComponent<Platform::EventTrigger>(); }
    Platform::PointerEventData Data(Vec2 p, Vec2 delta = {}) {
        Platform::PointerEventData d;
        d.position = p;
        d.delta = delta;
        // Set by Press only, so a Click carries whatever place the last Press left behind.
        d.pressPosition = press;
        return d;
    }
    // Both places are stored before any event is built, since Data reads press. The drag begins
    // right with the press, so even a press without movement is a drag to the handler.
    void Press(Vec2 p) {
        last = p;
        press = p;
        Trigger().OnPointerDown(Data(p));
        Trigger().OnBeginDrag(Data(p));
    }
    void Move(Vec2 p) {
        // The delta needs the previous place, so last may only move on after the event has gone
        // out.
        Trigger().OnDrag(Data(p, p - last));
        last = p;
    }
    void Release() {
        Trigger().OnPointerUp(Data(last));
        Trigger().OnPointerClick(Data(last));
        // The delta (1, 2) matches no movement in the tests, so "end(1,2)" shows that the end
        // listener gets the delta of this very event.
        Trigger().OnEndDrag(Data(last, {1, 2}));
    }
    void Click(Vec2 p) {
        Trigger().OnPointerDown(Data(p));
        Trigger().OnPointerUp(Data(p));
        Trigger().OnPointerClick(Data(p));
    }
};

} // namespace

TEST(SwipeEventData, AxisAndDirectionFollowTheLargerComponent) {
    struct Case {
        Vec2 delta;
        SwipeAxis axis;
        int direction;
    };
    // Horizontal needs a strictly larger x, so the ties (3, -3) and (-2, -2) and the zero delta
    // count as vertical. The vertical sign is turned round: -3 gives +1 and 9 gives -1. The 0.5
    // shows that small deltas are not cut to 0.
    const Case cases[] = {
        {{3, -3}, SwipeAxis::Vertical, +1},     {{-5, 2}, SwipeAxis::Horizontal, -1},
        {{0, 0}, SwipeAxis::Vertical, 0},       {{7, 1}, SwipeAxis::Horizontal, +1},
        {{1, 9}, SwipeAxis::Vertical, -1},      {{-2, -2}, SwipeAxis::Vertical, +1},
        {{0.5f, 0}, SwipeAxis::Horizontal, +1},
    };
    for (const Case& c : cases) {
        SwipeEventData e(c.delta, {10, 20});
        EXPECT_EQ(e.Axis(), c.axis) << Text(c.delta);
        EXPECT_EQ(e.Direction(), c.direction) << Text(c.delta);
        EXPECT_EQ(e.Pos, Vec2(10, 20));
    }
}

TEST(Gestures, DragThatStaysWithinTheThresholdIsATap) {
    Rig r;
    r.Press({100, 100});
    r.Move({130, 100});
    r.Move({150, 100}); // exactly 50 away: not yet a swipe
    // Again 50 from the press, although the finger has travelled about 120 by now: the distance
    // from the press counts, not the length of the path.
    r.Move({100, 150});
    r.Release();
    EXPECT_EQ(r.log, (Strings{"press", "released", "tap(100,150)"}));
}

TEST(Gestures, DragPastTheThresholdSwipesAndSwallowsTheClick) {
    Rig r;
    r.Press({100, 100});
    r.Move({120, 100});
    r.Move({160, 100}); // 60 away: the start, with this movement's delta, and no swiping yet
    r.Move({170, 100});
    // 40 from where the finger went down. The swipe is not over, it just reports nothing until the
    // finger is more than 50 away again.
    r.Move({140, 100}); // back inside the circle: quiet
    r.Move({100, 100});
    r.Move({100, 40}); // out again
    r.Release();
    // The second swiping event has the delta from (100, 100) to (100, 40), the last movement alone
    // and not what was passed over in silence. The click sent at release leaves no "tap".
    EXPECT_EQ(r.log, (Strings{"press", "start(40,0)(160,100)", "swiping(10,0)", "swiping(0,-60)", "released",
                              "end(1,2)"}));
    EXPECT_FALSE(r.handler->IsSwipeStarted());
    EXPECT_FALSE(r.handler->IsSwiping());
}

TEST(Gestures, SwipeEventsTellWhereTheFingerWentDown) {
    Rig r;
    std::vector<Vec2> presses;
    auto keep = [&presses](SwipeEventData e) { presses.push_back(e.Press); };
    r.handler->OnStartSwipeListeners() += {&presses, 1, keep};
    r.handler->OnSwipingListeners() += {&presses, 2, keep};
    r.handler->OnEndSwipeListeners() += {&presses, 3, keep};
    // Two places, so that a press position left over from the first drag would show in the second.
    for (Vec2 at : {Vec2(100, 100), Vec2(400, 300)}) {
        presses.clear();
        r.Press(at);
        r.Move(at + Vec2(60, 0));
        r.Move(at + Vec2(90, 0));
        r.Release();
        // One entry each from start, swiping and end: the move to 60 starts the swipe and the one
        // to 90 continues it.
        EXPECT_EQ(presses, (std::vector<Vec2>{at, at, at}));
    }
}

TEST(Gestures, NextDragStartsFresh) {
    Rig r;
    r.Press({100, 100});
    r.Move({200, 100});
    r.Move({210, 100});
    r.Release();
    r.log.clear();

    // Far from the first press but only 20 from the new one. A tap here proves that both the place
    // to measure from and the swallowing of the click were reset.
    r.Press({500, 500});
    r.Move({520, 500});
    r.Release();
    EXPECT_EQ(r.log, (Strings{"press", "released", "tap(520,500)"}));

    r.log.clear();
    r.Press({500, 500});
    r.Move({500, 560});
    r.Release();
    EXPECT_EQ(r.log, (Strings{"press", "start(0,60)(500,560)", "released", "end(1,2)"}));
}

TEST(Gestures, WithoutAStartSwipeListenerNothingSwipes) {
    Rig r(false);
    r.Press({100, 100});
    // The begin position stays at the origin, so any distance is far; still nothing starts.
    r.Move({400, 400});
    r.Move({600, 400});
    r.Release();
    // Without a start the swiping and end listeners stay silent as well, and the click still
    // counts as a tap, however far the finger went.
    EXPECT_EQ(r.log, (Strings{"press", "released", "tap(600,400)"}));
}

TEST(Gestures, PressTimeGrowsOnlyWhileDownAndRestartsAtZero) {
    Rig r;
    std::vector<float> frames;
    r.handler->OnPressingListeners() += {&frames, 6, [&frames](float dt) { frames.push_back(dt); }};
    r.handler->UpdateHandler(0.1f); // not down
    // A whole press and release beforehand, so that time left over from it would show in the sum
    // below.
    r.Click({1, 1});
    r.log.clear();
    r.pressTimes.clear();

    r.Trigger().OnPointerDown(r.Data({5, 5}));
    for (float dt : {0.1f, 0.2f, 0.15f, 0.05f})
        r.handler->UpdateHandler(dt);
    r.Trigger().OnPointerUp(r.Data({5, 5}));
    r.handler->UpdateHandler(0.3f); // up again
    ASSERT_EQ(r.pressTimes.size(), 1u);
    // 0.1 + 0.2 + 0.15 + 0.05; the 0.1 before the press and the 0.3 after the release are left
    // out.
    EXPECT_NEAR(r.pressTimes[0], 0.5f, 1e-5);
    EXPECT_EQ(frames, (std::vector<float>{0.1f, 0.2f, 0.15f, 0.05f}));

    r.Trigger().OnPointerDown(r.Data({5, 5}));
    r.handler->UpdateHandler(0.25f);
    r.Trigger().OnPointerUp(r.Data({5, 5}));
    ASSERT_EQ(r.pressTimes.size(), 2u);
    // Would be 0.75 if the time of the first press were kept.
    EXPECT_NEAR(r.pressTimes[1], 0.25f, 1e-5);
    EXPECT_EQ(r.log, (Strings{"press", "released", "press", "released"}));
}

TEST(Gestures, SettingAFamilyTwiceRegistersItOnce) {
    Rig r;
    r.handler->SetTappable();
    r.handler->SetDraggable();
    r.handler->SetPressable();
    r.handler->SetDraggable();
    // One entry per kind, one callback in each.
    EXPECT_EQ(r.Trigger().Triggers().size(), 6u);
    for (const auto& e : r.Trigger().Triggers())
        EXPECT_EQ(e.callback.Count(), 1u);

    // A callback registered twice would put entries into the journal twice, so the plain sequence
    // confirms the counts above.
    r.Press({0, 0});
    r.Move({0, 100});
    r.Move({0, 120});
    r.Release();
    EXPECT_EQ(r.log, (Strings{"press", "start(0,100)(0,100)", "swiping(0,20)", "released", "end(1,2)"}));
}

TEST(Gestures, TwoHandlersOnOneObjectShareItsTrigger) {
    Rig r;
    CGestureHandler second(*r.obj);
    // The second handler takes the trigger that is already on the object, so one click reaches the
    // tap lists of both.
    EXPECT_EQ(second.Trigger(), &r.Trigger());
    int taps = 0;
    second.SetTappable();
    second.OnTapListeners() += {&taps, 1, [&taps](Vec2) { ++taps; }};
    r.Click({3, 3});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(r.log, (Strings{"press", "released", "tap(3,3)"}));
}

TEST(Gestures, AGoneHandlerLeavesItsTriggerHarmless) {
    Rig r;
    r.handler.reset();
    // The trigger stays on the object and still takes events; nothing in it may call into the
    // destroyed handler or its listeners.
    r.Press({0, 0});
    r.Move({0, 100});
    r.Release();
    EXPECT_TRUE(r.log.empty());
}

TEST(GestureListeners, AnEqualListenerTakesOutTheSameTargetAndMethod) {
    OnTap list;
    Strings calls;
    int a = 0, b = 0;
    list += {&a, 1, [&](Vec2) { calls.push_back("a1"); }};
    list += {&a, 2, [&](Vec2) { calls.push_back("a2"); }};
    list += {&b, 1, [&](Vec2) { calls.push_back("b1"); }};
    // A freshly built listener with another function is still equal to the first one.
    EXPECT_TRUE(list.Remove(OnTap::Listener(&a, 1, nullptr)));
    // The first removal took the only equal entry. Number 2 of the same target and number 1 of the
    // other target do not match.
    EXPECT_FALSE(list.Remove(OnTap::Listener(&a, 1, nullptr)));
    list.Invoke({});
    EXPECT_EQ(calls, (Strings{"a2", "b1"}));
    EXPECT_EQ(list.Count(), 2u);
    list -= OnTap::Listener(&b, 1, nullptr);
    list -= OnTap::Listener(&a, 2, nullptr);
    EXPECT_TRUE(list.Empty());
}

TEST(GestureListeners, ListenersMayDetachAndAttachWhileTheListRuns) {
    OnSwiping list;
    Strings calls;
    int cell = 0, other = 0;
    list += {&cell, 1, [&](SwipeEventData) {
                 calls.push_back("cell");
                 // A scroll cell detaches itself and the next one attaches.
                 list -= OnSwiping::Listener(&cell, 1, nullptr);
                 // Runs after the callback has taken itself off the list and still uses its
                 // captures, so the list has to keep a running callback alive until it returns.
                 list -= OnSwiping::Listener(&other, 1, nullptr);
                 list += {&other, 2, [&](SwipeEventData) { calls.push_back("late"); }};
             }};
    list += {&other, 1, [&](SwipeEventData) { calls.push_back("other"); }};
    list.Invoke({});
    // "other" was removed before its turn and is skipped in the same run, while the listener added
    // during the run waits for the next one.
    EXPECT_EQ(calls, Strings{"cell"});
    list.Invoke({});
    EXPECT_EQ(calls, (Strings{"cell", "late"}));
}

// Through the real input layer: a press, moves on later frames, a release.
TEST(Gestures, RealPointerInputSwipesAndTaps) {
    Platform::Runtime rt;
    Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    Platform::SceneObject* box = Platform::SceneObject::Create("Box", canvas);
    box->AddComponent<Platform::Image>();
    box->Rect().SetSizeDelta({400, 400});
    // The box is placed so that the presses at x 600 and 640 land on it.
    box->Rect().SetWorldPosition({640, 360});
    CGestureHandler h(*box);
    h.SetTappable();
    h.SetDraggable();
    Strings log;
    h.OnTapListeners() += {&log, 1, [&](Vec2) { log.push_back("tap"); }};
    h.OnStartSwipeListeners() += {&log, 2, [&](SwipeEventData) { log.push_back("start"); }};
    h.OnSwipingListeners() += {&log, 3, [&](SwipeEventData) { log.push_back("swiping"); }};
    h.OnEndSwipeListeners() += {&log, 4, [&](SwipeEventData) { log.push_back("end"); }};
    auto frame = [&] { rt.Step(1.0f / 60.0f); };

    Platform::Input::InjectPointerDown({600, 360});
    frame();
    // Distances of 20, 40, 80 and 120 from the press: the third move passes the threshold of 50
    // and starts the swipe, and the fourth gives the single "swiping".
    for (float x : {620.f, 640.f, 680.f, 720.f}) {
        Platform::Input::InjectPointerMove({x, 360});
        frame();
    }
    Platform::Input::InjectPointerUp({720, 360});
    frame();
    EXPECT_EQ(log, (Strings{"start", "swiping", "end"}));

    log.clear();
    Platform::Input::InjectPointerDown({640, 360});
    frame();
    Platform::Input::InjectPointerUp({640, 360});
    frame();
    EXPECT_EQ(log, Strings{"tap"});
}
