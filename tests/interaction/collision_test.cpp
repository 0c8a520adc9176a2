/*
 * Checks how a dropped object meets collider areas: when a drop raises a trigger's event, who
 * hears it, and how long an undecided drop stays open. Most tests build a PlayScene from objects,
 * areas and triggers, start it, drag one object and step frames before reading the results. Those
 * come from three places: Broadcasts counts the events raised, an Ear shows what one object was
 * offered, and the collision controller's open tasks show which drops are still unsettled. The
 * last tests leave dragging aside and cover areas made at start and loaded children put back under
 * a saved area.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "interaction/interaction_support.h"
#include "platform/UiRect.h"
#include "pretend/ActivatorEv.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdCollisionController.h"
#include "pretend/components/PtdDraggable.h"

using namespace Talvero;
using namespace InteractionTest;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

CollisionData Trigger(std::string collider, ComparisonType cmpCollider, std::string other,
                      ComparisonType cmpOther, std::string senderId, std::string eventId) {
    CollisionData t;
    t.m_colliderId = std::move(collider);
    t.m_comparisonCollider = cmpCollider;
    t.m_otherColliderId = std::move(other);
    t.m_comparisonOther = cmpOther;
    t.m_senderEv = BaseSenderEv(std::move(senderId), std::move(eventId));
    return t;
}

// Shorthand for tests where neither the comparison nor the sender matters: both ids use Match and
// the sender id is "test".
CollisionData Trigger(std::string collider, std::string other, std::string eventId) {
    return Trigger(std::move(collider), ComparisonType::Match, std::move(other), ComparisonType::Match,
                   "test", std::move(eventId));
}

// A collider whose one area is the object's own rectangle, or the given one.
PtdCollider& Collider(PlayScene& s, PtdObject& obj, std::string areaId,
                      Platform::SceneObject* area = nullptr) {
    auto& c = s.Add<PtdCollider>(obj);
    // The area is kept as a pointer to the scene object's rectangle, not as a copy, so it follows
    // the object while it is dragged, and the object has to outlive the collider.
    c.m_colliders.push_back({std::move(areaId), &(area ? area : obj.Owner())->Rect()});
    return c;
}

// A draggable object with a collider on its own rectangle.
PtdObject& Good(PlayScene& s, const std::string& name, Vec2 pos, const std::string& areaId,
                Platform::SceneObject* parent = nullptr) {
    // At 80 by 80 a good reaches 40 units to each side of its position; the overlap distances in
    // the tests below rest on this size.
    PtdObject& g = s.Obj(name, pos, {80, 80}, parent);
    s.Add<PtdDraggable>(g);
    Collider(s, g, areaId);
    return g;
}

// The tests call this after s.Start(), the point at which the first test finds the collision
// controller in the controller list.
PtdCollisionController& Collisions(PlayScene& s) {
    return *s.controller->GetController<PtdCollisionController>();
}

// Ear offers read as scope, space, event id, for example "Internal ev_in_cart". Matching the space
// as well keeps out a longer id that merely ends in the same characters, and the order of the
// offers is preserved.
Strings OffersOf(const Ear& ear, const std::string& eventId) {
    Strings out;
    for (const std::string& o : ear.Offers())
        if (o.ends_with(" " + eventId)) out.push_back(o);
    return out;
}

} // namespace

TEST(Collision, TheGameControllerCreatesTheCollisionControllerFirst) {
    PlayScene s;
    s.Start();
    // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here.
    ASSERT_FALSE(s.controller->Controllers().empty());
    EXPECT_NE(dynamic_cast<PtdCollisionController*>(s.controller->Controllers().front().get()), nullptr);
}

// One drop of the milk into the cart, with the same trigger placed on either of the two parties.
struct CartCase {
    const char* name;
    // The trigger sits on the cart (the hit object) instead of the good.
    bool onCart;
    // The expected offers of ev_in_cart in the order they are heard, so a change of order fails as
    // well as a missing or repeated offer.
    Strings goodHears;
    Strings cartHears;
};
// GoogleTest finds PrintTo by the argument's type and uses it to print the parameter, so a failure
// shows the case name instead of raw bytes. It must stay in the namespace of the struct; the other
// case structs do the same.
void PrintTo(const CartCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodIntoCart : public ::testing::TestWithParam<CartCase> {};

TEST_P(GoodIntoCart, RaisesTheTriggersEventOnceWithTheOverlap) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& cart = s.Obj("Cart", {300, 0}, {240, 160});
    // The area is smaller than the cart and sits 20 units above its middle: it covers x 200 to 400
    // and y -30 to 70. The milk dropped at (300, 0) covers x 260 to 340 and y -40 to 40, so the
    // two overlap.
    Platform::SceneObject* cartArea = s.Area("CartArea", {0, 20}, {200, 100}, cart.Owner());
    PtdCollider& cartCollider = Collider(s, cart, "cart_area", cartArea);
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "good_milk");
    // Any area of a good, onto an area called "cart_area" in whatever letter case.
    CollisionData trigger = Trigger("good_", ComparisonType::StartsWith, "CART_AREA", ComparisonType::Match,
                                    "milk", "ev_in_cart");
    if (GetParam().onCart)
        cartCollider.m_collisionTriggers.push_back(trigger);
    else
        milk.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers.push_back(trigger);
    Ear& cartEar = s.EarOn(cart);
    Ear& milkEar = s.EarOn(milk);
    s.Start();

    s.Drag(PlayScene::ScreenOf(milk), {600, 0});
    EXPECT_EQ(PlayScene::PosOf(milk), Vec2(300, 0));
    // More frames than the drop needs, so an event raised again on a later frame would push the
    // count below past 1.
    s.Frames(10);

    // One event is raised, although the party without the trigger is offered it twice.
    EXPECT_EQ(sent.Count("ev_in_cart"), 1);
    EXPECT_EQ(OffersOf(milkEar, "ev_in_cart"), GetParam().goodHears);
    EXPECT_EQ(OffersOf(cartEar, "ev_in_cart"), GetParam().cartHears);
    // The dropped object comes first in the pair whichever side holds the trigger, and the cart's
    // area appears under its own id, not as the trigger's "CART_AREA". The expectation above has
    // already shown that the list is not empty.
    for (const Heard& h : cartEar.m_heard)
        EXPECT_EQ(h.collision, "Milk:good_milk>Cart:cart_area");
    EXPECT_TRUE(Collisions(s).OpenTasks().empty());
}

// The other party's object hears the event first and directly, then once more in its own scope.
INSTANTIATE_TEST_SUITE_P(Cases, GoodIntoCart,
                         ::testing::Values(CartCase{"TriggerOnTheGood",
                                                    false,
                                                    {"Internal ev_in_cart"},
                                                    {"Internal ev_in_cart", "Global ev_in_cart"}},
                                           CartCase{"TriggerOnTheCart",
                                                    true,
                                                    {"Internal ev_in_cart", "Global ev_in_cart"},
                                                    {"Internal ev_in_cart"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The milk lands at (300, 0), well inside the cart, so the rectangles do overlap and only the id
// comparison can keep the event back.
TEST(Collision, AnAreaThatMatchesNoTriggerSettlesNothing) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& cart = s.Obj("Cart", {300, 0}, {240, 160});
    Collider(s, cart, "cart_area");
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "milk");
    // StartsWith compares exact characters.
    milk.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers.push_back(Trigger(
        "MILK", ComparisonType::StartsWith, "cart_area", ComparisonType::Match, "milk", "ev_in_cart"));
    s.Start();

    s.Drag(PlayScene::ScreenOf(milk), {600, 0});
    s.Frames(5);
    EXPECT_EQ(sent.Count("ev_in_cart"), 0);
    // Still looking: the task stays open until something settles the object.
    EXPECT_EQ(Collisions(s).OpenTasks().size(), 1u);
}

// Two targets on either side of the drop point, one 99 and the other 100 units away, made in
// either order.
struct NearCase {
    const char* name;
    float aX, bX;
    bool aFirst;
    const char* fires;
};
void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

class NearestFirst : public ::testing::TestWithParam<NearCase> {};

// Box is dropped at (0, 0) and covers x -40 to 40. A target 150 wide at 100 starts at x 25 and one
// at -99 ends at x -24, so both overlap the box and either could fire. Only the distance tells
// them apart.
TEST_P(NearestFirst, ACandidateUnder100UnitsAwayIsTriedFirst) {
    PlayScene s;
    Broadcasts sent;
    const NearCase& c = GetParam();
    auto make = [&](const std::string& name, float x) { Collider(s, s.Obj(name, {x, 0}, {150, 80}), name); };
    if (c.aFirst) {
        make("a", c.aX);
        make("b", c.bX);
    } else {
        make("b", c.bX);
        make("a", c.aX);
    }
    PtdObject& box = Good(s, "Box", {0, -250}, "box");
    auto& triggers = box.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers;
    // The trigger for "a" comes first in each case, so the cases expecting ev_hit_b also show that
    // trigger order does not beat distance.
    triggers = {Trigger("box", "a", "ev_hit_a"), Trigger("box", "b", "ev_hit_b")};
    s.Start();

    s.Drag(PlayScene::ScreenOf(box), {0, 250});
    // The distances of 99 and 100 hold only if the box lands exactly here; one unit off would
    // change which target is the nearer.
    ASSERT_EQ(PlayScene::PosOf(box), Vec2(0, 0));
    s.Frames(3);
    // Compares the whole list of events: the first target settles the drop, and the other must not
    // fire as well.
    EXPECT_EQ(sent.Ids(), Strings{c.fires});
}

// Each name gives the nearer target, its distance and whether it was made before or after the
// other one.
INSTANTIATE_TEST_SUITE_P(Cases, NearestFirst,
                         ::testing::Values(NearCase{"B99RegisteredFirst", 100, -99, false, "ev_hit_b"},
                                           NearCase{"B99RegisteredSecond", 100, -99, true, "ev_hit_b"},
                                           NearCase{"A99RegisteredFirst", 99, -100, true, "ev_hit_a"},
                                           NearCase{"A99RegisteredSecond", 99, -100, false, "ev_hit_a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Places the other object and its area separately, so that each of the two overlap conditions can
// fail on its own.
struct CandidateCase {
    const char* name;
    Vec2 otherPos;
    // The other object's area, relative to the other object.
    Vec2 areaPos;
    bool fires;
};
void PrintTo(const CandidateCase& c, std::ostream* os) {
    *os << c.name;
}

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

// The owners are compared by horizontal extent only. With the box at x -40 to 40, an owner at (0,
// 300) covers x -50 to 50 and counts despite its height, while one at (300, 0) covers x 250 to 350
// and does not. The areas must then overlap as rectangles.
TEST_P(Candidates, OwnersMustOverlapSideBySideAndAreasMustOverlap) {
    PlayScene s;
    Broadcasts sent;
    PtdObject& other = s.Obj("Other", GetParam().otherPos, {100, 100});
    // The area is a child of the other object, so its position adds to the owner's: (0, 300) and
    // (0, -300) put it at (0, 0), right on the drop.
    Collider(s, other, "spot", s.Area("Spot", GetParam().areaPos, {100, 100}, other.Owner()));
    PtdObject& box = Good(s, "Box", {0, -250}, "box");
    box.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers = {Trigger("box", "spot", "ev_spot")};
    s.Start();

    s.Drag(PlayScene::ScreenOf(box), {0, 250});
    s.Frames(3);
    EXPECT_EQ(sent.Count("ev_spot"), GetParam().fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Candidates,
    ::testing::Values(
        // Far above, but side by side: a candidate, and its area reaches down to the drop.
        CandidateCase{"FarAboveWithAreaReachingDown", {0, 300}, {0, -300}, true},
        // Beside the drop: not a candidate, even though its area lies on the drop.
        CandidateCase{"BesideWithAreaReachingOver", {300, 0}, {-300, 0}, false},
        // A candidate whose area lies elsewhere.
        CandidateCase{"OverlappingWithAreaElsewhere", {50, 0}, {0, 300}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the apple's m_parentRemains: true keeps it a child of the cart through the
// drag, false takes it out.
class CartChildren : public ::testing::TestWithParam<bool> {};

TEST_P(CartChildren, TwoChildrenOfTheCartDoNotCollide) {
    const bool keepsParent = GetParam();
    PlayScene s;
    Broadcasts sent;
    PtdObject& cart = s.Obj("Cart", {0, 0}, {600, 300});
    PtdObject& apple = Good(s, "Apple", {-100, 0}, "apple", cart.Owner());
    Good(s, "Pear", {100, 0}, "pear", cart.Owner());
    apple.Owner()->GetComponent<PtdDraggable>()->m_parentRemains = keepsParent;
    apple.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers = {
        Trigger("apple", "pear", "ev_apple_on_pear")};
    s.Start();

    // Moves the apple from (-100, 0) to (100, 0), exactly onto the pear, so overlap is certain in
    // both cases and only the shared parent makes the difference.
    s.Drag(PlayScene::ScreenOf(apple), {200, 0});
    s.Frames(3);
    EXPECT_EQ(apple.Parent(), keepsParent ? &cart : nullptr);
    // Taken out of the cart, the apple is a free object and hits the pear.
    EXPECT_EQ(sent.Count("ev_apple_on_pear"), keepsParent ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CartChildren, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KeptInTheCart" : "TakenOut"; });

struct HoldCase {
    const char* name;
    // Whether the controller that holds the object reports it processed when it lets go.
    bool reports;
    // How often ev_in_cart is raised once the hold is over.
    int eventsAfterwards;
};
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class InAction : public ::testing::TestWithParam<HoldCase> {};

TEST_P(InAction, ADroppedObjectInActionDoesNotTriggerUntilItsActionEnds) {
    PlayScene s;
    Broadcasts sent;
    // The test controller picks the object to hold by name, so this has to match the name given to
    // Good below.
    s.controller->m_holdVictim = "Milk";
    s.controller->m_holdFrames = 20;
    s.controller->m_holdReports = GetParam().reports;
    Collider(s, s.Obj("Cart", {300, 0}, {240, 160}), "cart");
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "milk");
    milk.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers = {Trigger("milk", "cart", "ev_in_cart")};
    s.Start();

    s.Drag(PlayScene::ScreenOf(milk), {600, 0});
    // The drag's own busy mark is gone, the holder's stays.
    EXPECT_TRUE(milk.IsInAction());
    // Fifteen frames lie within the hold of 20; the ten after them go past its end.
    s.Frames(15);
    EXPECT_EQ(sent.Count("ev_in_cart"), 0);
    s.Frames(10);
    EXPECT_FALSE(milk.IsInAction());
    // A landing settles the drop; an animation that just ends lets the drop count.
    EXPECT_EQ(sent.Count("ev_in_cart"), GetParam().eventsAfterwards);
    // Nothing stays open either way: the report settles the drop in one case, the trigger's event
    // in the other.
    EXPECT_TRUE(Collisions(s).OpenTasks().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, InAction,
                         ::testing::Values(HoldCase{"LandsAndIsProcessed", true, 0},
                                           HoldCase{"AnimationEnds", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, AnEarlierDropStillOpenDoesNotMakeTheNextOneFireTwice) {
    PlayScene s;
    Broadcasts sent;
    Collider(s, s.Obj("Cart", {300, 0}, {240, 160}), "cart");
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "milk");
    milk.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers = {Trigger("milk", "cart", "ev_in_cart")};
    s.Start();

    // Dropped on nothing: that drop stays open.
    s.Drag(PlayScene::ScreenOf(milk), {0, 200});
    s.Frames(3);
    EXPECT_EQ(Collisions(s).OpenTasks().size(), 1u);
    // ScreenOf is read again because the milk now lies at (-300, 200); this drag takes it from
    // there to (300, 0), onto the cart.
    s.Drag(PlayScene::ScreenOf(milk), {600, -200});
    s.Frames(5);
    EXPECT_EQ(sent.Count("ev_in_cart"), 1);
    // Neither the first drop nor the second may leave a task behind.
    EXPECT_TRUE(Collisions(s).OpenTasks().empty());
}

TEST(Collision, AnInactiveColliderIsSkippedUntilSwitchedOn) {
    PlayScene s;
    Broadcasts sent;
    PtdCollider& cart = Collider(s, s.Obj("Cart", {300, 0}, {240, 160}), "cart");
    cart.m_isInactive = true;
    ActivatorEv on;
    // Assigns only the receiver part of the activator, its scope and event id; m_flag belongs to
    // ActivatorEv and is set separately. True means that the event switches the collider on.
    static_cast<BaseReceiverEv&>(on) = Receiver(EventScope::Global, "ev_open_cart");
    on.m_flag = true;
    cart.m_activateEvs = {on};
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "milk");
    milk.Owner()->GetComponent<PtdCollider>()->m_collisionTriggers = {Trigger("milk", "cart", "ev_in_cart")};
    s.Start();

    s.Drag(PlayScene::ScreenOf(milk), {600, 0});
    s.Frames(5);
    EXPECT_EQ(sent.Count("ev_in_cart"), 0);
    // The milk is not dragged again: its drop is still open and already lies on the cart, so
    // switching the cart on is enough for the next frame to find it.
    s.controller->BroadcastEvent(nullptr, BaseSenderEv("test", "ev_open_cart"));
    s.Frame();
    EXPECT_EQ(sent.Count("ev_in_cart"), 1);
}

TEST(Collision, AnObjectWithoutActiveCollidersFindsNothing) {
    PlayScene s;
    Broadcasts sent;
    PtdCollider& cart = Collider(s, s.Obj("Cart", {300, 0}, {240, 160}), "cart");
    // The trigger sits on the active cart, so the missing event comes from the milk having no
    // active area and not from a trigger that is switched off with its own collider.
    cart.m_collisionTriggers = {Trigger("milk", "cart", "ev_in_cart")};
    PtdObject& milk = Good(s, "Milk", {-300, 0}, "milk");
    milk.Owner()->GetComponent<PtdCollider>()->m_isInactive = true;
    s.Start();

    s.Drag(PlayScene::ScreenOf(milk), {600, 0});
    s.Frames(5);
    EXPECT_EQ(sent.Count("ev_in_cart"), 0);
    // The drop is still recorded as a task, but one without targets. The ASSERT guards the index
    // on the next line.
    ASSERT_EQ(Collisions(s).OpenTasks().size(), 1u);
    EXPECT_TRUE(Collisions(s).OpenTasks()[0]->Targets().empty());
}

struct RuntimeAreaCase {
    const char* name;
    AnchorType anchor;
    float y;
};
void PrintTo(const RuntimeAreaCase& c, std::ostream* os) {
    *os << c.name;
}

class RuntimeAreas : public ::testing::TestWithParam<RuntimeAreaCase> {};

// A runtime area is added behind the authored ones, as a new child object named after its id under
// the given parent.
TEST_P(RuntimeAreas, AreMadeAtStartSizedFromTheReference) {
    PlayScene s;
    PtdObject& cart = s.Obj("Cart", {0, 0}, {200, 100});
    PtdCollider& c = Collider(s, cart, "authored");
    c.m_hasRuntimeCollider = true;
    RuntimeColliderData r;
    r.m_reference = &cart.Owner()->Rect();
    r.m_parent = &cart.Owner()->Rect();
    r.m_id = "slot";
    r.m_sizeMultiplier = {0.5f, 0.4f};
    r.m_anchor = GetParam().anchor;
    c.m_runtimeColliders = {r};
    s.Start();

    ASSERT_EQ(c.Colliders().size(), 2u);
    EXPECT_EQ(c.Colliders()[0].m_id, "authored");
    const ColliderData& made = c.Colliders()[1];
    EXPECT_EQ(made.m_id, "slot");
    ASSERT_NE(made.m_area, nullptr);
    EXPECT_EQ(made.m_area->Owner()->Name(), "slot");
    EXPECT_EQ(made.m_area->Owner()->Parent(), cart.Owner());
    // The reference is 200 by 100, so the multipliers 0.5 and 0.4 give 100 by 40.
    EXPECT_EQ(made.m_area->Size(), Vec2(100, 40));
    // Top and Bottom place the area flush with the inside edge of the reference: half of 100 less
    // half of 40 is 30, up or down.
    EXPECT_EQ(made.m_area->AnchoredPosition(), Vec2(0, GetParam().y));
}

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeAreas,
                         ::testing::Values(RuntimeAreaCase{"Center", AnchorType::Center, 0},
                                           RuntimeAreaCase{"Top", AnchorType::Top, 30},
                                           RuntimeAreaCase{"Bottom", AnchorType::Bottom, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, ARuntimeAreaWithoutReferenceIsLeftOutWithALogLine) {
    PlayScene s;
    PtdObject& cart = s.Obj("Cart", {0, 0}, {200, 100});
    // Added without the Collider helper, so there is no authored area and the list stays empty
    // when the runtime one is left out.
    PtdCollider& c = s.Add<PtdCollider>(cart);
    c.m_hasRuntimeCollider = true;
    RuntimeColliderData r;
    r.m_parent = &cart.Owner()->Rect();
    r.m_id = "slot";
    c.m_runtimeColliders = {r};
    s.Start();
    EXPECT_TRUE(c.Colliders().empty());
    EXPECT_TRUE(s.log.Contains("runtime collider slot has no reference or parent"));
}

TEST(Collision, ALoadedChildGoesUnderTheAreaItWasStuckTo) {
    PlayScene s;
    PtdObject& cart = s.Obj("Cart", {200, 0}, {300, 200});
    PtdCollider& c = Collider(s, cart, "Slot_A", s.Area("SlotA", {-50, 0}, {100, 100}, cart.Owner()));
    Platform::SceneObject* slotB = s.Area("SlotB", {50, 0}, {100, 100}, cart.Owner());
    c.m_colliders.push_back({"slot_b", &slotB->Rect()});
    PtdObject& apple = s.Obj("Apple", {-300, 0}, {50, 50});
    PtdObject& pear = s.Obj("Pear", {-300, 100}, {50, 50});
    s.Start();

    SaveObjectData stuck("Apple");
    stuck.AddPair(KVData("parent", "Cart"));
    // Written in another letter case than the collider's "slot_b"; the lookup of a saved area
    // ignores case.
    stuck.AddPair(KVData("collider_area", "SLOT_B"));
    stuck.AddPair(KVData("x", 5));
    stuck.AddPair(KVData("y", 6));
    apple.OnLoad(stuck);
    EXPECT_EQ(apple.Parent(), &cart);
    // Two parents are tracked: the play object belongs to the cart, while its scene object hangs
    // under the area itself. The saved x and y are then its position within that area.
    EXPECT_EQ(apple.Owner()->Parent(), slotB);
    EXPECT_EQ(PlayScene::PosOf(apple), Vec2(5, 6));

    // An area the cart does not have: the pear belongs to the cart but stays where it is.
    SaveObjectData lost("Pear");
    lost.AddPair(KVData("parent", "Cart"));
    lost.AddPair(KVData("collider_area", "slot_c"));
    pear.OnLoad(lost);
    EXPECT_EQ(pear.Parent(), &cart);
    // The scene parent is still the main object the pear started under, although its play parent
    // has changed to the cart.
    EXPECT_EQ(pear.Owner()->Parent(), s.main);
}
