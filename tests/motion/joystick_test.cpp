/*
 * Builds small pretend scenes in code and checks the components that turn finger movement into
 * events and events into motion. A Finger drives the event trigger of one object, the component
 * there sends its events, and the scene's ear journals them as "sender/event". Receivers read the
 * number at the end of the event id: position movers keep it as a speed that takes effect as
 * frames run, while the rotation mover sets its angle as soon as the event arrives. Each test
 * wires its scene first and then calls Start(), which already runs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion_support.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdPositionMoverReceiver.h"
#include "pretend/components/PtdPressMover.h"
#include "pretend/components/PtdRotationMimic.h"
#include "pretend/components/PtdRotationMoverReceiver.h"
#include "pretend/components/PtdSlideMover.h"
#include "pretend/components/PtdTappable.h"

using namespace MotionTest;
using namespace Talvero;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// A stick and a body wired like a joystick: the stick's direction events move the body, the end
// of the slide stops it.
struct Joystick : CodeScene {
    PtdSlideMover& stick = Obj<PtdSlideMover>("Stick");
    PtdPositionMoverReceiver& body = Obj<PtdPositionMoverReceiver>("Body");

    Joystick() {
        stick.m_onSlideStartEv = BaseSenderEv("stick", "ev_slide_start");
        stick.m_onSlideRightEv = BaseSenderEv("stick", "ev_right");
        stick.m_onSlideLeftEv = BaseSenderEv("stick", "ev_left");
        stick.m_onSlideUpEv = BaseSenderEv("stick", "ev_up");
        stick.m_onSlideDownEv = BaseSenderEv("stick", "ev_down");
        stick.m_onSlideEndEv = BaseSenderEv("stick", "ev_slide_end");
        // The stick appends the offset to the id, as in "ev_left-35", so the four directions
        // compare by prefix. The end event carries no number and uses the default full match.
        body.m_moveLeftEv = Receiver("stick", "ev_left", ComparisonType::StartsWith);
        body.m_moveRightEv = Receiver("stick", "ev_right", ComparisonType::StartsWith);
        body.m_moveUpEv = Receiver("stick", "ev_up", ComparisonType::StartsWith);
        body.m_moveDownEv = Receiver("stick", "ev_down", ComparisonType::StartsWith);
        body.m_moveDone = Receiver("stick", "ev_slide_end");
        // Speed is the number times this ratio: 35 pixels of offset make 70 units a second.
        body.m_moveRatio = 2;
    }
    // Each call makes a new Finger on the stick's own trigger. The trigger is dereferenced
    // unchecked, so it must exist by then; the tests call this after Start().
    Finger Touch() { return Finger{*stick.SceneObj()->GetComponent<Platform::EventTrigger>(), {}}; }
    Vec2 BodyPos() const { return body.SceneObj()->Rect().AnchoredPosition(); }
};

} // namespace

TEST(SlideMover, ReportsWholePixelsFromWhereTheSwipeWasRecognisedAndTheReceiverMovesByThem) {
    Joystick js;
    js.Start();
    Finger f = js.Touch();
    f.Down({500, 300});
    f.Move({440, 300}); // 60 pixels out: the swipe starts here
    EXPECT_EQ(js.stick.BeginPos(), Vec2(440, 300));
    // The offset counts from (440, 300), not from the touch at (500, 300): -35.4 and 10.7, cut
    // towards zero to -35 and 10.
    f.Move({404.6f, 310.7f});
    EXPECT_EQ(js.ear->m_heard, (Strings{"stick/ev_slide_start", "stick/ev_left-35", "stick/ev_up10"}));
    EXPECT_FLOAT_EQ(js.body.movementHor, -70);
    EXPECT_FLOAT_EQ(js.body.movementVer, 20);

    js.Frames(16); // one second
    EXPECT_FLOAT_EQ(js.BodyPos().x, -70);
    EXPECT_FLOAT_EQ(js.BodyPos().y, 20);

    f.Up();
    EXPECT_EQ(js.ear->m_heard.back(), "stick/ev_slide_end");
    // Half a second more. A body still moving at -70 a second would end at -105, so an unchanged
    // position shows that the end event stopped it.
    js.Frames(8);
    EXPECT_FLOAT_EQ(js.BodyPos().x, -70);
    EXPECT_FLOAT_EQ(js.BodyPos().y, 20);
}

TEST(SlideMover, AnAxisWithoutOffsetOrWithoutASenderIdSendsNothing) {
    Joystick js;
    js.stick.m_onSlideDownEv.m_senderId.clear();
    js.Start();
    Finger f = js.Touch();
    f.Down({500, 300});
    f.Move({560, 300});
    f.Move({590, 300}); // right only
    // Right is reported as 30 again although x did not change, because offsets are taken from the
    // point where the swipe began and not from the previous move.
    f.Move({590, 280}); // right and down, but down has no sender id
    EXPECT_EQ(js.ear->m_heard, (Strings{"stick/ev_slide_start", "stick/ev_right30", "stick/ev_right30"}));
}

TEST(SlideMover, StaysSilentWhileInactive) {
    Joystick js;
    // Even the slide start and slide end events are held back, not just the directions.
    js.stick.m_isInactive = true;
    js.Start();
    Finger f = js.Touch();
    f.Down({500, 300});
    f.Move({440, 300});
    f.Move({400, 300});
    f.Up();
    EXPECT_TRUE(js.ear->m_heard.empty());
}

// A door inside the stick's object (an entrance on a street): with m_includeInsideObjects a swipe
// that starts on it slides and is no tap of the door's; a touch that stays within the swipe
// threshold is still its tap.
TEST(SlideMover, SwipesOnObjectsInsideSlideWhenIncludedAndAreNoTaps) {
    struct Case {
        bool included;
        float moved;
        Strings heard;
    };
    const Case cases[] = {
        {true, 90, {"stick/ev_slide_start", "stick/ev_left-30", "stick/ev_slide_end"}},
        {true, 40, {"door/ev_tap"}},
        {false, 90, {"door/ev_tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.included << " " << c.moved);
        Joystick js;
        js.stick.m_includeInsideObjects = c.included;
        // The door is a child of the stick's object and must be there before Start(), after which
        // the stick's Cells() are counted.
        PtdTappable& door = js.Obj<PtdTappable>("Door", js.stick.SceneObj());
        door.m_tapData = {TapSenderEv("door", "ev_tap")};
        js.Start();
        EXPECT_EQ(js.stick.Cells().size(), c.included ? 1u : 0u);
        // The finger touches the door's trigger, not the stick's, so slide events can only come
        // from the stick having taken the door in.
        Finger f{*door.SceneObj()->GetComponent<Platform::EventTrigger>(), {}};
        f.Down({500, 300});
        // With 90 the finger goes 500, 440, 410: the swipe is recognised at 440 and the last move
        // reports -30. With 40 it goes 500, 490, 460 and stays below the threshold.
        f.Move({500 - c.moved + 30, 300});
        f.Move({500 - c.moved, 300});
        f.Up();
        EXPECT_EQ(js.ear->m_heard, c.heard);
    }
}

TEST(PositionMoverReceiver, StepsAreCappedPerFrameByTheMaximumSpeed) {
    Joystick js;
    js.body.m_maxSpeed = 1;
    js.Start();
    // 200 times the ratio 2 is 400 a second, or 25 a frame, which the cap cuts to 1. Each axis is
    // capped by itself: four frames give 4 and -4, where a cap on the diagonal would give about
    // 2.8 each.
    js.Send("stick", "ev_right200");
    js.Send("stick", "ev_down200");
    js.Frames(4);
    EXPECT_FLOAT_EQ(js.BodyPos().x, 4);
    EXPECT_FLOAT_EQ(js.BodyPos().y, -4);
}

TEST(PositionMoverReceiver, ConstantSpeedIgnoresTheNumberAndANonNumberGivesNoSpeed) {
    Joystick js;
    js.Start();
    js.Send("stick", "ev_leftabc");
    EXPECT_FLOAT_EQ(js.body.movementHor, 0);
    // The direction comes from the event, not from the number's sign: +7 to the left gives -14,
    // just as -35 to the left gives -70 above.
    js.Send("stick", "ev_left+7");
    EXPECT_FLOAT_EQ(js.body.movementHor, -14);
    // The mode is looked up when an event arrives, so switching it after Start() works. The
    // constant is used without the ratio: -5, not -10.
    js.body.m_usingConstantSpeed = true;
    js.body.m_constantSpeed = {5, 3};
    js.Send("stick", "ev_left999");
    js.Send("stick", "ev_up1");
    EXPECT_FLOAT_EQ(js.body.movementHor, -5);
    EXPECT_FLOAT_EQ(js.body.movementVer, 3);
}

TEST(PositionMoverReceiver, LimitsApplyOnlyWhenNeitherEndIsZero) {
    struct Case {
        // The lower end is x and the upper end is y, both for the horizontal position.
        Vec2 limit;
        float start;
        const char* ev;
        float expected;
    };
    const Case cases[] = {
        {{0, 100}, 90, "ev_right100", 110},     // one end is 0: not enforced
        {{-100, 0}, -90, "ev_left100", -110},   // the same with the other end
        {{-100, 100}, 90, "ev_right100", 100},  // stops exactly at the maximum
        {{-100, 100}, -90, "ev_left100", -100}, // and at the minimum
        {{-100, 100}, 0, "ev_right100", 20},    // inside: plain step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ev) + " from " + std::to_string(c.start));
        Joystick js;
        js.body.m_xMoveLimit = c.limit;
        js.body.SceneObj()->Rect().SetAnchoredPosition({c.start, 0});
        js.Start();
        js.Send("stick", c.ev);
        // One frame of a tenth of a second at 200 a second is a step of 20, so a start at 90 gives
        // 110 unless the limit holds it at 100.
        js.Frame(0.1f);
        EXPECT_FLOAT_EQ(js.BodyPos().x, c.expected);
    }
}

TEST(PositionMoverReceiver, TheSecondObjectFollowsScaledAndStopsWithTheFirstAtItsLimit) {
    Joystick js;
    // A bare scene object without a receiver, so only the body's mover can shift it.
    auto* fg = Platform::SceneObject::Create("Fg", js.main);
    js.body.m_isOtherObjectToMove = true;
    js.body.m_otherObjectToMove = &fg->Rect();
    js.body.m_otherObjectSpeedRatio = 0.5f;
    js.body.m_xMoveLimit = {-100, 100};
    js.body.SceneObj()->Rect().SetAnchoredPosition({80, 0});
    js.Start();
    js.Send("stick", "ev_right80"); // 160 a second, 10 a frame
    js.Frame();
    EXPECT_FLOAT_EQ(fg->Rect().AnchoredPosition().x, 5);
    // Without the stop, the follower would have gone on to 25 after five frames. It ends at 10,
    // half of the 20 the body really moved.
    js.Frames(4); // the body reaches 100 after one more frame and stays
    EXPECT_FLOAT_EQ(js.BodyPos().x, 100);
    EXPECT_FLOAT_EQ(fg->Rect().AnchoredPosition().x, 10);
}

TEST(RotationMoverReceiver, SetsTheAngleCappedAndSignedByDirection) {
    CodeScene s;
    auto& rot = s.Obj<PtdRotationMoverReceiver>("Wheel");
    rot.m_rotateLeftEv = Receiver("stick", "ev_left", ComparisonType::StartsWith);
    rot.m_rotateRightEv = Receiver("stick", "ev_right", ComparisonType::StartsWith);
    rot.m_rotationResetEv = Receiver("stick", "ev_reset");
    rot.m_rotationRatio = 2;
    rot.m_maxRotation = 45;
    s.Start();
    Platform::UiRect& r = rot.SceneObj()->Rect();
    struct Step {
        const char* ev;
        float angle;
    };
    // The steps run on the same wheel in this order. The two that change nothing expect the -45
    // left by the step before them, and "ev_right-10" shows that the number's sign is dropped here
    // too.
    const Step steps[] = {
        {"ev_left30", 45},   // 60 capped at 45
        {"ev_left10", 20},   // set, not added
        {"ev_right30", -45}, // right turns the other way
        {"ev_right0", -45},  // a number of 0 changes nothing
        {"ev_rightx", -45},  // neither does no number
        {"ev_right-10", -20}, {"ev_reset", 0},
    };
    for (const Step& st : steps) {
        // No frame runs between the event and the check, so the angle must be set while the event
        // is handled.
        s.Send("stick", st.ev);
        EXPECT_FLOAT_EQ(r.RotationZ(), st.angle) << st.ev;
    }
}

TEST(PressMover, ReportsPressAndReleaseOnlyWhileActive) {
    CodeScene s;
    auto& press = s.Obj<PtdPressMover>("Button");
    press.m_onPressBeginEv = BaseSenderEv("button", "ev_press");
    press.m_onPressEndEv = BaseSenderEv("button", "ev_release");
    press.m_activateEvs.push_back({});
    // Only the base part of the entry is assigned, the sender and event to listen for. The flag
    // belongs to the derived entry and is set separately; false makes the event switch the button
    // off.
    static_cast<BaseReceiverEv&>(press.m_activateEvs.back()) = Receiver("any", "ev_off");
    press.m_activateEvs.back().m_flag = false;
    s.Start();
    Finger f{*press.SceneObj()->GetComponent<Platform::EventTrigger>(), {}};
    f.Down({10, 10});
    f.Up();
    s.Send("any", "ev_off");
    // This second press adds nothing. "any/ev_off" is in the journal because the ear hears the
    // broadcast as well.
    f.Down({10, 10});
    f.Up();
    EXPECT_EQ(s.ear->m_heard, (Strings{"button/ev_press", "button/ev_release", "any/ev_off"}));
}

TEST(RotationMimic, TakesTheTargetsScreenAngleUnderItsOwnTurnedParent) {
    CodeScene s;
    auto* turnedParent = Platform::SceneObject::Create("Arm", s.main);
    turnedParent->Rect().SetRotationZ(10);
    auto* target = Platform::SceneObject::Create("Target", turnedParent);
    target->Rect().SetRotationZ(20);
    auto* holder = Platform::SceneObject::Create("Holder", s.main);
    holder->Rect().SetRotationZ(5);
    auto& mimic = s.Obj<PtdRotationMimic>("Copy", holder);
    mimic.m_mimicTarget = target;
    s.Start();
    // The target's screen angle is 10 + 20 = 30. The holder is already turned by 5, so the copy
    // needs a local angle of 25 to match it.
    EXPECT_NEAR(mimic.SceneObj()->Rect().WorldRotationZ(), 30, 1e-3);
    EXPECT_NEAR(mimic.SceneObj()->Rect().RotationZ(), 25, 1e-3);
    target->Rect().SetRotationZ(-40);
    // The copy is brought up to date by a frame, not by the change itself: 10 - 40 = -30 on
    // screen.
    s.Frame();
    EXPECT_NEAR(mimic.SceneObj()->Rect().WorldRotationZ(), -30, 1e-3);
}
