/*
 * Feeds pointer and key input into the platform layer and checks which objects hear of it, in what
 * order and in which frame. Injected input waits in a queue until the next stage.Frame(), so steps
 * that must be seen separately each get a frame. Recorder components on the boxes append to a
 * shared Journal, and Kinds() turns that into "kind:object" strings to compare. The trigger tests
 * look at the callback lists of EventTrigger instead, and the last group reads touches and keys
 * straight from Input.
 */
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/EventTrigger.h"
#include "platform/Input.h"
#include "platform/input/input_support.h"
#include "BuildPaths.h"

using namespace Platform;
using namespace InputTest;
using ::testing::ElementsAre;

namespace {

// One way of changing the scene before the same tap, with the name of the box that should get it.
// There is no case where nobody does, since A stays under the point.
struct HitCase {
    const char* name;
    // Changes the upper box B (and its parent P) so that the tap at (640, 360) should or
    // should not reach it; the lower box A always lies under the point.
    std::function<void(Stage&, SceneObject* p, SceneObject* b)> setup;
    const char* expected;
};

// Takes its cases from the list below, each run as a test with a scene of its own.
class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, TapReachesTheTopmostGraphicThatTakesThePointer) {
    Stage stage;
    Journal j;
    SceneObject* a = stage.Box("A", {640, 360}, {200, 200});
    a->AddComponent<Recorder>(&j);
    SceneObject* p = SceneObject::Create("P", stage.Canvas());
    // P is created after A and so lies above it together with its child B. It has no graphic
    // itself and serves to pass its state on to B: order, activity, fading and masking.
    p->Rect().SetSizeDelta({400, 400});
    SceneObject* b = stage.Box("B", {640, 360}, {100, 100}, p);
    b->AddComponent<Recorder>(&j);
    // The change comes before the tap, with both recorders already in place and writing to the
    // same journal.
    GetParam().setup(stage, p, b);

    stage.Tap({640, 360});
    // Exactly three entries: the box that isn't hit hears nothing, rather than getting the events
    // as well.
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].object, GetParam().expected);
    EXPECT_EQ(Kinds(j), (std::vector<std::string>{std::string("down:") + GetParam().expected,
                                                  std::string("up:") + GetParam().expected,
                                                  std::string("click:") + GetParam().expected}));
}

// The lambda at the end makes each case's name part of the test's name, so names must be unique
// and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](Stage&, SceneObject*, SceneObject*) {}, "B"},
        HitCase{"EarlierSiblingIsBelow", [](Stage&, SceneObject* p, SceneObject*) { p->SetAsFirstSibling(); },
                "A"},
        HitCase{
            "NotARaycastTarget",
            [](Stage&, SceneObject*, SceneObject* b) { b->GetComponent<Image>()->SetRaycastTarget(false); },
            "A"},
        HitCase{"ImageDisabled",
                [](Stage&, SceneObject*, SceneObject* b) { b->GetComponent<Image>()->SetEnabled(false); },
                "A"},
        HitCase{"ParentInactive", [](Stage&, SceneObject* p, SceneObject*) { p->SetActive(false); }, "A"},
        HitCase{"FadeGroupLetsRaycastsThrough",
                [](Stage&, SceneObject* p, SceneObject*) {
                    // The group sits on the parent, yet B is passed over although its own image is
                    // still a raycast target.
                    p->AddComponent<FadeGroup>().SetBlocksRaycasts(false);
                },
                "A"},
        HitCase{"TransparentFadeGroupStillBlocks",
                [](Stage&, SceneObject* p, SceneObject*) { p->AddComponent<FadeGroup>().SetAlpha(0); }, "B"},
        HitCase{"OutsideTheParentsMask",
                [](Stage&, SceneObject* p, SceneObject* b) {
                    p->AddComponent<Mask>();
                    p->Rect().SetAnchoredPosition({300, 0}); // the mask now spans x 740..1140
                    // Moving P took B along with it. B is put back over the point, where its own
                    // rectangle would be hit, so only the mask can turn the tap away.
                    b->Rect().SetWorldPosition({640, 360});
                },
                "A"},
        HitCase{"InsideTheParentsMask", [](Stage&, SceneObject* p, SceneObject*) { p->AddComponent<Mask>(); },
                "B"},
        HitCase{"UnrotatedBarLiesOnThePoint",
                [](Stage&, SceneObject*, SceneObject* b) {
                    // The counterpart of the rotated case below: centred at x 700, the bar spans
                    // 550 to 850 and is 10 high, so (640, 360) lies on it.
                    b->Rect().SetSizeDelta({300, 10});
                    b->Rect().SetAnchoredPosition({60, 0});
                },
                "B"},
        HitCase{"ScaledToNothing",
                [](Stage&, SceneObject*, SceneObject* b) {
                    // With x and y scaled to 0 the box has no area, and its transform can't be
                    // inverted to bring the point into local coordinates.
                    b->Rect().SetLocalScale({0, 0, 1});
                },
                "A"},
        HitCase{"RotatedAwayFromThePoint",
                [](Stage&, SceneObject*, SceneObject* b) {
                    // A long thin bar whose bounding box, but not the bar, covers (640, 360);
                    // unrotated it would lie across the point.
                    b->Rect().SetSizeDelta({300, 10});
                    b->Rect().SetAnchoredPosition({60, 0});
                    // The point is 60 to the left of the bar's centre. At 30 degrees it is 60 *
                    // sin 30 = 30 away from the bar's long axis, far more than half its thickness,
                    // 5.
                    b->Rect().SetRotationZ(30);
                },
                "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystem, EventsBubbleToTheNearestHandlerOfEachKind) {
    Stage stage;
    Journal j;
    SceneObject* outer = stage.Box("Outer", {640, 360}, {300, 300});
    outer->AddComponent<Recorder>(&j);
    SceneObject* middle = stage.Box("Middle", {640, 360}, {200, 200}, outer);
    // Takes button events only, so a drag that starts here has to look further up for its handler.
    middle->AddComponent<ButtonRecorder>(&j);
    stage.Box("Inner", {640, 360}, {100, 100}, middle); // a graphic with no handler

    // Since the drag goes to an object other than the pressed one, Middle gets its up as soon as
    // the drag begins, and no click follows at the end.
    stage.Drag({640, 360}, {700, 360});
    // Button events stop at Middle; drags go on up to Outer, which handles them.
    EXPECT_THAT(Kinds(j), ElementsAre("down:Middle", "begin:Outer", "up:Middle", "drag:Outer", "end:Outer"));
}

TEST(EventSystem, ReleaseSendsUpThenClickThenEndDrag) {
    Stage stage;
    Journal j;
    stage.Box("Card", {640, 360}, {300, 300})->AddComponent<Recorder>(&j);

    Input::InjectPointerDown({600, 360});
    stage.Frame();
    // This one move passes the threshold and gives both a begin and a drag in the same frame,
    // which is why two moves make three drag entries.
    Input::InjectPointerMove({650, 370});
    stage.Frame();
    Input::InjectPointerMove({660, 380});
    stage.Frame();
    Input::InjectPointerUp({660, 380});
    stage.Frame();
    // The click survives the drag because the same object handles both. It also comes before the
    // end of the drag, so a click handler runs while the drag is not yet over.
    ASSERT_THAT(Kinds(j), ElementsAre("down:Card", "begin:Card", "drag:Card", "drag:Card", "up:Card",
                                      "click:Card", "end:Card"));
    // The begin event carries the whole way from the press, (600, 360) to (650, 370). Later drags
    // carry only the step since the last position.
    EXPECT_EQ(j[1].delta, Vec2(50, 10));
    EXPECT_EQ(j[3].delta, Vec2(10, 10));
    EXPECT_EQ(j[3].position, Vec2(660, 380));
}

TEST(EventSystem, ClickNeedsTheReleaseOverThePressedObject) {
    Stage stage;
    Journal j;
    stage.Box("A", {300, 360}, {100, 100})->AddComponent<ButtonRecorder>(&j);
    stage.Box("B", {900, 360}, {100, 100})->AddComponent<ButtonRecorder>(&j);

    // The first release is over another button and the second over nothing. In both cases A gets
    // its up without a click, and B hears nothing.
    for (Vec2 release : {Vec2{900, 360}, Vec2{640, 600}}) {
        j.clear();
        stage.Drag({300, 360}, release);
        EXPECT_THAT(Kinds(j), ElementsAre("down:A", "up:A"));
    }
    j.clear();
    // Press and release needn't be at the centre: A spans 250 to 350 across and 310 to 410 down.
    stage.Tap({310, 350});
    EXPECT_THAT(Kinds(j), ElementsAre("down:A", "up:A", "click:A"));
}

TEST(EventSystem, DragBeginsAtTheThreshold) {
    Stage stage;
    Journal j;
    stage.Box("Card", {640, 360}, {300, 300})->AddComponent<Recorder>(&j);
    // The distances below are chosen around this value and have to change with it.
    ASSERT_EQ(Input::Events().DragThreshold(), 10.0f);

    Input::InjectPointerDown({640, 360});
    stage.Frame();
    Input::InjectPointerMove({646, 367}); // 9.2 px away
    stage.Frame();
    EXPECT_THAT(Kinds(j), ElementsAre("down:Card"));
    // The distance is sqrt(6*6 + 8*8) = 10, exactly the threshold, so reaching it is enough. The
    // move before came to sqrt(36 + 49), about 9.2.
    Input::InjectPointerMove({646, 368}); // 10 px away
    stage.Frame();
    EXPECT_THAT(Kinds(j), ElementsAre("down:Card", "begin:Card", "drag:Card"));
    // The threshold is only tested until the drag begins. Coming back to distance 0 doesn't end
    // it, and the delta is counted from (646, 368).
    Input::InjectPointerMove({640, 360}); // back at the start: still dragging
    stage.Frame();
    EXPECT_EQ(j.back().kind, "drag");
    EXPECT_EQ(j.back().delta, Vec2(-6, -8));
}

TEST(EventSystem, DraggingAnotherObjectCancelsThePress) {
    Stage stage;
    Journal j;
    SceneObject* strip = stage.Box("Strip", {640, 360}, {800, 200});
    strip->AddComponent<DragRecorder>(&j);
    // The button lies inside the strip: it takes the press itself, while the drag goes up to its
    // parent.
    stage.Box("Button", {640, 360}, {100, 100}, strip)->AddComponent<ButtonRecorder>(&j);

    Input::InjectPointerDown({640, 360});
    stage.Frame();
    Input::InjectPointerMove({680, 360});
    stage.Frame();
    // The strip hears of the drag before the button is let go, and the first drag event comes
    // after both.
    EXPECT_THAT(Kinds(j), ElementsAre("down:Button", "begin:Strip", "up:Button", "drag:Strip"));
    Input::InjectPointerMove({640, 360});
    stage.Frame();
    // The up was already sent when the drag began, so the release must neither repeat it nor add a
    // click.
    Input::InjectPointerUp({640, 360});
    stage.Frame();
    // Released over the button again, but the press was taken over by the strip.
    EXPECT_THAT(Kinds(j), ElementsAre("down:Button", "begin:Strip", "up:Button", "drag:Strip", "drag:Strip",
                                      "end:Strip"));
}

TEST(EventSystem, NothingUnderThePointerGetsNothing) {
    Stage stage;
    Journal j;
    stage.Box("A", {100, 100}, {50, 50})->AddComponent<Recorder>(&j);
    stage.Tap({640, 360});
    // The drag ends over A, which spans 75 to 125, but it began over nothing, and the object under
    // the press decides who gets the events.
    stage.Drag({640, 360}, {100, 100});
    EXPECT_TRUE(j.empty());
}

TEST(EventSystem, ObjectsDestroyedOrReplacedDuringAPressGetNothingMore) {
    Stage stage;
    Journal j;
    SceneObject* a = stage.Box("A", {640, 360}, {200, 200});
    a->AddComponent<Recorder>(&j);
    Input::InjectPointerDown({640, 360});
    stage.Frame();
    // The object goes away while it is the pressed one. The frame after this lets the removal take
    // effect before the pointer moves again.
    stage.Rt().Destroy(a);
    stage.Frame();
    Input::InjectPointerMove({700, 400});
    stage.Frame();
    Input::InjectPointerUp({700, 400});
    stage.Frame();
    EXPECT_THAT(Kinds(j), ElementsAre("down:A"));
}

TEST(EventSystem, SceneReplacedDuringAPressForgetsThePress) {
    Stage stage(std::string(BuildPaths::Fixtures()) + "/input");
    ASSERT_TRUE(stage.Rt().LoadBuildList());
    // This load is done on return, so the canvas can be looked up right away. The LoadScene()
    // further down only asks for the change.
    ASSERT_TRUE(stage.Rt().LoadSceneNow("one"));
    Journal j;
    // A is put under the canvas of the loaded scene so that it goes away with that scene.
    SceneObject* a = stage.Box("A", {640, 360}, {200, 200}, stage.Rt().FindObject("Canvas"));
    a->AddComponent<Recorder>(&j);
    Input::InjectPointerDown({640, 360});
    stage.Frame();
    stage.Rt().LoadScene("one");
    stage.Frame(); // the scene is replaced at the end of this frame: A is gone
    Input::InjectPointerMove({700, 400});
    stage.Frame();
    Input::InjectPointerUp({700, 400});
    stage.Frame();
    EXPECT_THAT(Kinds(j), ElementsAre("down:A"));
    EXPECT_FALSE(Input::Events().IsPressed());
}

// --- the event trigger

PointerEventCallback Counting(const void* target, int method, std::vector<std::string>& log,
                              std::string tag) {
    // The target and method are the callback's identity, and the function plays no part in it. The
    // tag is copied, but the log is held by reference and must still exist whenever the callback
    // runs.
    return PointerEventCallback(target, method, [&log, tag](const PointerEventData&) { log.push_back(tag); });
}

// Gives the first entry of the type, or null. The pointer leads into the trigger's own list and is
// good only until that list grows.
EventTrigger::Entry* EntryFor(EventTrigger& t, EventTriggerType type) {
    for (auto& e : t.Triggers())
        if (e.eventID == type) return &e;
    return nullptr;
}

// The register pattern of the UI helpers: find (or append) the entry, remove, then add.
void Register(EventTrigger& t, EventTriggerType type, PointerEventCallback cb) {
    EventTrigger::Entry* e = EntryFor(t, type);
    if (!e) {
        t.Triggers().push_back({type, {}});
        // The pointer is taken after the append, since growing may have moved the entries.
        e = &t.Triggers().back();
    }
    // Removing first keeps an equal callback from being there twice. It also means that
    // registering again moves the callback to the end of the order.
    e->callback.Remove(cb);
    e->callback.Add(std::move(cb));
}

TEST(EventTrigger, RunsTheCallbacksOfEachKindInOrder) {
    Stage stage;
    std::vector<std::string> log;
    SceneObject* card = stage.Box("Card", {640, 360}, {300, 300});
    auto& trigger = card->AddComponent<EventTrigger>();
    // Only the addresses are used, as two distinct targets; the values are never read.
    int owner = 0, other = 0;
    for (auto [type, tag] : {std::pair{EventTriggerType::PointerDown, "down"},
                             {EventTriggerType::PointerUp, "up"},
                             {EventTriggerType::PointerClick, "click"},
                             {EventTriggerType::BeginDrag, "begin"},
                             {EventTriggerType::Drag, "drag"},
                             {EventTriggerType::EndDrag, "end"}})
        Register(trigger, type, Counting(&owner, 1, log, tag));
    // The same method number but another target, so it joins the owner's click callback instead of
    // replacing it.
    Register(trigger, EventTriggerType::PointerClick, Counting(&other, 1, log, "click2"));
    // Registering again replaces, never doubles.
    Register(trigger, EventTriggerType::PointerClick, Counting(&owner, 1, log, "click"));

    stage.Drag({640, 360}, {700, 360});
    // The click list went from click, click2 to click2, click when the owner registered again, and
    // the callbacks run in that order.
    EXPECT_THAT(log, ElementsAre("down", "begin", "drag", "up", "click2", "click", "end"));
}

TEST(EventTrigger, HandlesEveryKindSoAParentDragHandlerIsNotReached) {
    Stage stage;
    Journal j;
    SceneObject* strip = stage.Box("Strip", {640, 360}, {800, 200});
    strip->AddComponent<DragRecorder>(&j);
    SceneObject* card = stage.Box("Card", {640, 360}, {100, 100}, strip);
    // Even without entries the trigger counts as the handler of the drag, so the search for one
    // ends here and doesn't go on to the strip.
    card->AddComponent<EventTrigger>(); // no entries at all
    stage.Drag({640, 360}, {700, 360});
    EXPECT_TRUE(j.empty());
}

TEST(EventTrigger, CallbacksAreRemovedByEquality) {
    PointerEventCallbackList list;
    std::vector<std::string> log;
    int a = 0, b = 0;
    list.Add(Counting(&a, 1, log, "a1"));
    list.Add(Counting(&a, 2, log, "a2"));
    list.Add(Counting(&b, 1, log, "b1"));
    // Equal by target and method, whatever the function.
    EXPECT_TRUE(list.Remove(PointerEventCallback(&a, 2, nullptr)));
    // The first removal took out the only equal callback, so there is nothing left to remove and
    // the result is false.
    EXPECT_FALSE(list.Remove(PointerEventCallback(&a, 2, nullptr)));
    // b is registered with method 1 only; a matching target alone is not enough.
    EXPECT_FALSE(list.Remove(PointerEventCallback(&b, 2, nullptr)));
    EXPECT_TRUE(list.Contains(PointerEventCallback(&b, 1, nullptr)));
    // The remaining callbacks keep their order after one was taken from between them.
    list.Invoke({});
    EXPECT_THAT(log, ElementsAre("a1", "b1"));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(EventTrigger, CallbacksMayChangeTheListsWhileTheyRun) {
    Stage stage;
    std::vector<std::string> log;
    SceneObject* card = stage.Box("Card", {640, 360}, {300, 300});
    auto& trigger = card->AddComponent<EventTrigger>();
    int self = 0, next = 0, late = 0;
    // The first click callback takes itself and the next one out and appends entries; the list
    // of entries grows (and moves) while its callbacks run.
    Register(trigger, EventTriggerType::PointerClick,
             PointerEventCallback(&self, 1, [&](const PointerEventData&) {
                 // From here on the callback takes its own entry out of the list while it is still
                 // running, so what it captured has to outlive its place in the list.
                 log.push_back("self");
                 EntryFor(trigger, EventTriggerType::PointerClick)
                     ->callback.Remove(PointerEventCallback(&self, 1, {}));
                 // The entry is looked up anew before each change, because a pointer kept from
                 // earlier could be out of date.
                 EntryFor(trigger, EventTriggerType::PointerClick)
                     ->callback.Remove(PointerEventCallback(&next, 1, {}));
                 // Twenty appends are enough to make the list of entries move to new memory at
                 // least once in the middle of the call.
                 for (int i = 0; i < 20; ++i)
                     trigger.Triggers().push_back({EventTriggerType::Drag, {}});
                 Register(trigger, EventTriggerType::PointerClick, Counting(&late, 1, log, "late"));
             }));
    Register(trigger, EventTriggerType::PointerClick, Counting(&next, 1, log, "next"));
    stage.Tap({640, 360});
    // "next" was in the list when the click began but was removed before its turn, so it doesn't
    // run. "late" was added during the click and has to wait for the next one.
    EXPECT_THAT(log, ElementsAre("self"));
    stage.Tap({640, 360});
    EXPECT_THAT(log, ElementsAre("self", "late"));
}

TEST(EventTrigger, CopiedListsAreIndependent) {
    PointerEventCallbackList a;
    std::vector<std::string> log;
    int t = 0;
    a.Add(Counting(&t, 1, log, "x"));
    // The copy already holds x. Adding y to it must not show in a, which still runs x alone.
    PointerEventCallbackList b = a;
    b.Add(Counting(&t, 2, log, "y"));
    a.Invoke({});
    EXPECT_THAT(log, ElementsAre("x"));
    EXPECT_EQ(b.Count(), 2u);
}

// --- touches and keys

TEST(Input, TouchFollowsThePointerFrameByFrame) {
    Stage stage;
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::InjectPointerDown({100, 100});
    EXPECT_EQ(Input::TouchCount(), 0) << "taken in at the next frame";
    stage.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 100));
    // A frame without new input turns a held touch from Began to Stationary.
    stage.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointerMove({110, 100});
    // Both moves are taken in by one frame and add up: from (100, 100) to (120, 105) is a delta of
    // (20, 5).
    Input::InjectPointerMove({120, 105});
    stage.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 5));
    Input::InjectPointerUp({125, 105});
    stage.Frame();
    // The touch is still listed in the frame of its release, so that its end can be seen, and is
    // gone one frame later.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(125, 105));
    stage.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, PressAndReleaseInOneFrameAreSpreadOverTwo) {
    Stage stage;
    Journal j;
    stage.Box("A", {100, 100}, {50, 50})->AddComponent<ButtonRecorder>(&j);
    // All four events are queued before any frame runs. One frame takes in no more than a press or
    // its release, so two taps need four frames.
    Input::InjectPointerDown({100, 100});
    Input::InjectPointerUp({100, 100});
    Input::InjectPointerDown({100, 100});
    Input::InjectPointerUp({100, 100});
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 5; ++i) {
        stage.Frame();
        // Canceled stands here for a frame without a touch, which is what the fifth one should be.
        phases.push_back(Input::TouchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled);
    }
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                    TouchPhase::Ended, TouchPhase::Canceled));
    // Three entries for each tap: down, up and click. The click at index 2 belongs to the first
    // tap and comes in the second frame, the one with the release.
    EXPECT_EQ(Kinds(j).size(), 6u);
    EXPECT_EQ(j[2].kind, "click");
    EXPECT_EQ(j[2].frame, 2);
}

TEST(Input, KeyDownLastsOneFrame) {
    Stage stage;
    Input::InjectKeyDown(KeyCode::S);
    stage.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    EXPECT_TRUE(Input::GetKey(KeyCode::S));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    // The key is still held: GetKeyDown() reports the press for one frame, GetKey() as long as the
    // key is down.
    stage.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
    EXPECT_TRUE(Input::GetKey(KeyCode::S));
    // The key is held at this point. Unlike pointer events, all three changes go into a single
    // frame, which reports both an up and a down, and the last change decides that the key isn't
    // held.
    Input::InjectKeyUp(KeyCode::S);
    Input::InjectKeyDown(KeyCode::S);
    Input::InjectKeyUp(KeyCode::S);
    stage.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
}

TEST(Input, KeyNames) {
    // Letters are found in either case, a digit gives its Alpha key and "Enter" gives Return. An
    // unknown or empty name gives None.
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"S", KeyCode::S},         {"s", KeyCode::S},          {"F12", KeyCode::F12},
                 {"space", KeyCode::Space}, {"Enter", KeyCode::Return}, {"7", KeyCode::Alpha7},
                 {"Esc", KeyCode::Escape},  {"nope", KeyCode::None},    {"", KeyCode::None}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    EXPECT_STREQ(KeyName(KeyCode::F12), "F12");
}

TEST(Input, ANewRuntimeStartsWithNoInput) {
    {
        Stage stage;
        Input::InjectPointerDown({1, 1});
        Input::InjectKeyDown(KeyCode::A);
        stage.Frame();
        // No frame follows, so this release is still queued when the first stage ends, along with
        // a held touch and a held key.
        Input::InjectPointerUp({1, 1});
    }
    Stage stage;
    EXPECT_EQ(Input::PendingCount(), 0u);
    // A frame has to run before the checks, because leftover input would only show once it is
    // taken in.
    stage.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

} // namespace
