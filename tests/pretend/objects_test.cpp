/*
 * Tests the building blocks of the pretend layer: the key/value record an object is saved as, the
 * component list, and the object that ties components to tweens, gestures, parents and saving. The
 * record and list tests work on plain values. The object tests build a small tree with CodeScene
 * and call Start() once the tree is complete, then check what was gathered or drive frames by
 * hand. Records are mostly compared as whole lists of "k=v" strings, so the order of the pairs is
 * checked along with their content.
 */
#include <gtest/gtest.h>

#include "platform/EventTrigger.h"
#include "platform/UiRect.h"
#include "pretend/CComponentable.h"
#include "pretend/SaveObjectData.h"
#include "pretend_support.h"

using namespace Talvero;
using namespace PretendTest;
using Strings = std::vector<std::string>;

namespace {
// Flattens a record in stored order, so a single comparison covers key spelling, values, order and
// repeated keys.
Strings Pairs(const SaveObjectData& d) {
    Strings out;
    for (const KVData& p : d.kv)
        out.push_back(p.k + "=" + p.v);
    return out;
}
} // namespace

TEST(SaveObjectData, PairsAreFoundIgnoringCaseAndInsertedOnce) {
    SaveObjectData d("Apple");
    // The number is held as text, which is why 5 is compared as "5" below.
    d.AddPair(KVData("x", 5));
    d.AddPair(KVData("tag", "red"));
    d.AddPair(KVData("TAG", "green"));
    d.InsertPair(KVData("Tag", "blue")); // the first "tag" pair keeps its place and takes the value
    d.InsertPair(KVData("y", -7));
    EXPECT_EQ(Pairs(d), (Strings{"x=5", "tag=blue", "TAG=green", "y=-7"}));
    // A repeated key is legal: every value whose key matches is returned, in stored order.
    EXPECT_EQ(d.GetStrings("tag"), (Strings{"blue", "green"}));

    d.AddPairWithValue("tag", "GREEN"); // already there, values ignore case too
    d.AddPairWithValue("tag", "pink");
    // There were four pairs; "GREEN" added none and "pink" added one, hence 5.
    EXPECT_EQ(d.Count(), 5u);
    // Key and value must both match. The first call removes "TAG=green", so the second finds
    // nothing, and RemovePair("X") then takes "x=5", leaving three of the five pairs.
    EXPECT_TRUE(d.RemovePairWithValue("TAG", "green"));
    EXPECT_FALSE(d.RemovePairWithValue("tag", "green"));
    d.RemovePair("X");
    EXPECT_EQ(Pairs(d), (Strings{"tag=blue", "y=-7", "tag=pink"}));

    KVData* pair = nullptr;
    ASSERT_TRUE(d.TryGetPairWithValue("tag", "pink", pair));
    // The out pointer refers to the stored pair, not to a copy, so the change is visible in the
    // record. Text that isn't a number counts as 0 here: "pink" plus 3 becomes "3".
    pair->Add(3);
    EXPECT_EQ(d.kv.back().v, "3");
    // A failed lookup overwrites the out argument, the pointer with null and the string with "",
    // so a caller cannot preload it with a default.
    EXPECT_FALSE(d.TryGetPair("missing", pair));
    EXPECT_EQ(pair, nullptr);
    std::string s = "untouched";
    EXPECT_FALSE(d.TryGetString("missing", s));
    EXPECT_EQ(s, "");
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    // Clearing drops the pairs but not the identity of the record.
    EXPECT_EQ(d.id, "Apple");
}

// Both failures return false, so only the out value tells them apart: -1 when no pair has the key,
// 0 when its text cannot be read as an int.
TEST(SaveObjectData, TryGetIntTellsMissingFromUnreadable) {
    struct Case {
        const char* stored; // null: no pair
        bool ok;
        int value;
    };
    // Surrounding blanks and a plus sign are accepted. A fraction, an empty text and a number
    // beyond the range of int count as unreadable rather than being cut down to something that
    // fits.
    const Case cases[] = {{nullptr, false, -1}, {"12", true, 12}, {"-40", true, -40},
                          {" 7 ", true, 7},     {"+3", true, 3},  {"abc", false, 0},
                          {"1.5", false, 0},    {"", false, 0},   {"99999999999", false, 0}};
    for (const Case& c : cases) {
        SaveObjectData d("o");
        if (c.stored) d.AddPair(KVData("n", c.stored));
        // 1234 is neither -1 nor 0, so an out argument left unwritten would be noticed.
        int v = 1234;
        EXPECT_EQ(d.TryGetInt("n", v), c.ok) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(v, c.value) << (c.stored ? c.stored : "(none)");
    }
}

TEST(CComponentable, RefusesTheSameInstanceUnlessAllowed) {
    // The list is handed addresses of these locals, so they are declared before it and outlive it.
    PlainProbe a, b;
    Probe p;
    CComponentable<IComponent> strict;
    EXPECT_TRUE(strict.AddComponent(&a));
    EXPECT_FALSE(strict.AddComponent(&a));
    EXPECT_TRUE(strict.AddComponent(&p));
    EXPECT_TRUE(strict.AddComponent(&b));
    EXPECT_EQ(strict.Components().size(), 3u);
    // A typed lookup returns the first match in the order of adding. Asking for IActiveComponent
    // therefore skips a, which isn't one, and yields p.
    EXPECT_EQ(strict.GetComponent<PtdComponentBase>(), &a);
    EXPECT_EQ(strict.GetComponent<IActiveComponent>(), &p);
    EXPECT_EQ(strict.GetComponents<PlainProbe>(), (std::vector<PlainProbe*>{&a, &b}));

    CComponentable<IComponent> loose(true);
    EXPECT_TRUE(loose.AddComponent(&a));
    EXPECT_TRUE(loose.AddComponent(&a));
    EXPECT_EQ(loose.Components().size(), 2u);
    // The instance is stored twice, yet the typed query reports it once.
    EXPECT_EQ(loose.GetComponents<PlainProbe>().size(), 1u);
}

TEST(PtdObject, GathersDownToTheNextPretendObject) {
    // Shelf gathers its own Probe, the one on Plain and the two on Deep, four in all. Box is a
    // pretend object itself, so the walk stops there, and Box gathers its own Probe and the one on
    // InBox.
    CodeScene s;
    PtdObject& shelf = s.Obj("Shelf");
    Platform::SceneObject* plain = Platform::SceneObject::Create("Plain", shelf.Owner());
    plain->AddComponent<Probe>().m_label = "plain";
    Platform::SceneObject* deep = Platform::SceneObject::Create("Deep", plain);
    deep->AddComponent<PlainProbe>().m_label = "deep";
    deep->AddComponent<Probe>().m_label = "deep2";
    PtdObject& box = s.Obj("Box", shelf.Owner());
    Platform::SceneObject* inBox = Platform::SceneObject::Create("InBox", box.Owner());
    inBox->AddComponent<Probe>().m_label = "inbox";
    s.Start();

    const auto& comps = shelf.ComponentSystem().Components();
    ASSERT_EQ(comps.size(), 4u);
    Strings ids;
    for (IComponent* c : comps) {
        ids.push_back(c->ComponentId());
        // Gathered components belong to the pretend object that collected them, even when they sit
        // on a scene object further down.
        EXPECT_EQ(c->Owner(), &shelf);
    }
    // An id is the position in gathering order, written as text, so it depends on the order of
    // children and components.
    EXPECT_EQ(ids, (Strings{"0", "1", "2", "3"}));
    EXPECT_EQ(dynamic_cast<Probe*>(comps[1])->m_label, "plain");
    EXPECT_EQ(dynamic_cast<PlainProbe*>(comps[2])->m_label, "deep");

    EXPECT_EQ(box.Parent(), &shelf);
    EXPECT_EQ(shelf.Parent(), nullptr);
    ASSERT_EQ(box.ComponentSystem().Components().size(), 2u);
    EXPECT_EQ(box.ComponentSystem().Components()[1]->Owner(), &box);
    EXPECT_EQ(box.ComponentSystem().Components()[1]->ComponentId(), "1");

    // The object's own components are awoken; those gathered from children are not.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Shelf.OnAwakeGame"), Calls().end());
    EXPECT_EQ(std::find(Calls().begin(), Calls().end(), "plain.OnAwakeGame"), Calls().end());
    EXPECT_EQ(std::find(Calls().begin(), Calls().end(), "deep.OnAwakeGame"), Calls().end());
}

TEST(PtdObject, RegistersTheTweensOfWhatItGathers) {
    CodeScene s;
    PtdObject& shelf = s.Obj("Shelf");
    auto& own = shelf.Owner()->AddComponent<FakeTween>();
    Platform::SceneObject* label = Platform::SceneObject::Create("Label", shelf.Owner());
    auto& child = label->AddComponent<FakeTween>();
    child.m_tweenId = "TW_SHOW";
    child.m_duration = 0.35f;
    PtdObject& box = s.Obj("Box", shelf.Owner());
    auto& boxTween = box.Owner()->AddComponent<FakeTween>();
    s.Start();

    // Tweens follow the same border as components: Shelf registers its own and Label's, while Box
    // keeps its own.
    EXPECT_EQ(shelf.Tweener().Tweens().Size(), 2u);
    EXPECT_EQ(box.Tweener().Tweens().Size(), 1u);
    EXPECT_EQ(own.m_setups, 1);
    EXPECT_EQ(boxTween.m_setups, 1);
    bool done = false;
    // The id matches although its case differs from "TW_SHOW". Three frames of 0.1 reach 0.3,
    // short of the duration of 0.35; the fourth reaches 0.4 and fires the callback.
    ASSERT_TRUE(shelf.Tweener().PlayExistingTween({"tw_show"}, [&] { done = true; }));
    EXPECT_FALSE(boxTween.IsPlaying());
    // The object advances its chainer in its frame.
    for (int i = 0; i < 3; ++i)
        s.Frame(0.1f);
    EXPECT_FALSE(own.IsPlaying());
    EXPECT_FALSE(done);
    s.Frame(0.1f);
    EXPECT_TRUE(done);
}

TEST(PtdObject, UpdatesComponentsThenTweensThenGestures) {
    CodeScene s;
    PtdObject& obj = s.Obj("Thing");
    s.Start();
    obj.InitGestureHandler();
    CGestureHandler* handler = obj.Gestures();
    ASSERT_NE(handler, nullptr);
    // Asking again must keep the existing handler, since listeners are attached to that instance.
    obj.InitGestureHandler();
    EXPECT_EQ(obj.Gestures(), handler);

    handler->SetPressable();
    // -1 stands for "listener not called", which a press of zero length could not be mistaken for.
    float pressed = -1;
    handler->OnEndPressListeners() += {&pressed, 1, [&](float t) { pressed = t; }};
    Platform::PointerEventData d;
    handler->Trigger()->OnPointerDown(d);
    // Press time is the sum of the frame steps, 5 x 0.1 = 0.5, so it grows only if the object
    // updates its handler every frame.
    for (int i = 0; i < 5; ++i)
        s.Frame(0.1f);
    handler->Trigger()->OnPointerUp(d);
    EXPECT_NEAR(pressed, 0.5f, 1e-4);
    EXPECT_NEAR(s.ProbeOf("Thing").m_updated, 0.5f + 1.0f / 60.0f, 1e-4); // and the starting frame
}

TEST(PtdObject, SavesTruncatedPositionAndParentWithoutDuplicates) {
    CodeScene s;
    PtdObject& cart = s.Obj("Cart");
    PtdObject& apple = s.Obj("Apple", nullptr, true);
    s.Start();
    apple.RootTransform()->SetAnchoredPosition({12.7f, -3.9f});
    apple.ObjectData().AddPair(KVData("collider_area", "basket"));
    apple.ObjectData().AddPair(KVData("stick_to_other", "ev_stick"));
    apple.ObjectData().AddPair(KVData("note", "kept"));
    // Coordinates are cut toward zero, so -3.9 is stored as -3 and not -4. With no parent the area
    // and stick pairs are dropped, while the unrelated "note" stays.
    EXPECT_EQ(Pairs(apple.OnSave()), (Strings{"note=kept", "x=12", "y=-3", "parent="}));

    apple.SetParent(&cart);
    apple.ObjectData().AddPair(KVData("collider_area", "basket"));
    apple.RootTransform()->SetAnchoredPosition({-0.5f, 250.99f});
    const SaveObjectData& saved = apple.OnSave();
    EXPECT_EQ(&saved, &apple.ObjectData());
    // x, y and parent are rewritten where they already stood instead of being appended again. The
    // area pair survives this time because the object has a parent, and -0.5 is stored as "0",
    // without a sign.
    EXPECT_EQ(Pairs(saved), (Strings{"note=kept", "x=0", "y=250", "parent=Cart", "collider_area=basket"}));
    EXPECT_EQ(saved.id, "Apple");
}

TEST(PtdObject, LoadsParentStateAndPositionWhereTheyAreUsable) {
    CodeScene s;
    PtdObject& cart = s.Obj("Cart");
    Platform::SceneObject* slot = Platform::SceneObject::Create("Slot", cart.Owner());
    // The offset would expose a position converted between spaces: the stored -20, 40 must come
    // back unchanged, relative to the slot.
    slot->Rect().SetAnchoredPosition({100, 0});
    // Answers for records whose parent is "Cart" and names the slot as the place to go, so a
    // loaded object lands under Slot and not directly under Cart.
    cart.Owner()->AddComponent<AreaProvider>().m_area = &slot->Rect();
    PtdObject& shelf = s.Obj("Shelf");
    PtdObject& apple = s.Obj("Apple", shelf.Owner(), true);
    apple.Owner()->Rect().SetAnchoredPosition({5, 6});
    s.Start();
    ASSERT_EQ(apple.Parent(), &shelf);
    Probe& probe = s.ProbeOf("Shelf/Apple");
    // The "active0" pairs below are meant for this probe, which holds only while its id is "0".
    ASSERT_EQ(probe.ComponentId(), "0");

    struct Case {
        const char* name;
        std::vector<KVData> pairs;
        PtdObject* parent;
        Platform::SceneObject* sceneParent;
        Platform::Vec2 pos;
        bool active;
    };
    Platform::SceneObject* shelfObj = shelf.Owner();
    // The cases share one apple that isn't reset between them, so their order matters. The fourth
    // leaves it without a parent and inactive, and the last has to switch it on again and move it.
    const Case cases[] = {
        {"nothing stored keeps the authored state", {}, &shelf, shelfObj, {5, 6}, true},
        {"unknown parent and bad numbers are ignored",
         {{"parent", "Nobody"}, {"x", "abc"}, {"y", "3"}, {"active0", "yes"}},
         &shelf,
         shelfObj,
         {5, 6},
         true},
        {"only x is not a position", {{"x", "10"}}, &shelf, shelfObj, {5, 6}, true},
        {"empty parent clears it", {{"parent", ""}, {"active0", "0"}}, nullptr, shelfObj, {5, 6}, false},
        {"parent with an area moves the object under it",
         {{"active0", "1"}, {"x", "-20"}, {"y", "40"}, {"parent", "Cart"}},
         &cart,
         slot,
         {-20, 40},
         true},
    };
    for (const Case& c : cases) {
        SaveObjectData d("Apple");
        for (const KVData& p : c.pairs)
            d.AddPair(p);
        apple.OnLoad(d);
        EXPECT_EQ(apple.Parent(), c.parent) << c.name;
        EXPECT_EQ(apple.Owner()->Parent(), c.sceneParent) << c.name;
        EXPECT_EQ(apple.RootTransform()->AnchoredPosition(), c.pos) << c.name;
        EXPECT_EQ(probe.IsActive(), c.active) << c.name;
        // The record is taken over whole, including pairs that had no effect, such as "x=abc".
        EXPECT_EQ(Pairs(apple.ObjectData()), Pairs(d)) << c.name;
    }
}

TEST(PtdObject, SiblingRelations) {
    // P holds A and B, A holds G, and X stands apart. The relation is not symmetric: A accepts G
    // as sender, but G does not accept A.
    CodeScene s;
    PtdObject& p = s.Obj("P");
    PtdObject& a = s.Obj("A", p.Owner());
    PtdObject& b = s.Obj("B", p.Owner());
    PtdObject& g = s.Obj("G", a.Owner());
    PtdObject& x = s.Obj("X");
    s.Start();
    // receiver.IsSibling(sender)
    EXPECT_TRUE(p.IsSibling(&a));  // the sender's parent is the receiver
    EXPECT_TRUE(a.IsSibling(&b));  // same parent
    EXPECT_TRUE(a.IsSibling(&p));  // the sender has no parent and is the receiver's parent
    EXPECT_FALSE(g.IsSibling(&a)); // the sender has a parent of its own
    EXPECT_TRUE(a.IsSibling(&g));
    EXPECT_FALSE(g.IsSibling(&p));
    EXPECT_FALSE(x.IsSibling(&p)); // two objects without parents
    EXPECT_FALSE(b.IsSibling(&g));
    EXPECT_FALSE(a.IsSibling(nullptr));
}
