/*
 * Checks the burger counter, the burger stack, the rotten goods and the shelves by the events they
 * answer with and the scene objects they show or reorder. Where a station depends on the shopping
 * list, the list is written to the persister first and the scene entered afterwards. Events are
 * then broadcast, or sent from a topping's own object, and the answers are read from the shared
 * journal or the scene tree.
 */
#include <gtest/gtest.h>

#include "core/TalEngine.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "game/stations/BurgerController.h"
#include "game/stations/RottenController.h"
#include "platform/SceneObject.h"
#include "stations_support.h"

using namespace Larkmoor;
using namespace StationsTest;

namespace {

// Makes the fixture aisle "shop" the current one with these items listed, then enters the scene.
void EnterWithList(App& app, const std::string& scene, const std::vector<std::string>& listed) {
    LarkmoorSystem* system = Talvero::TalEngine::Instance()->GetSystem<LarkmoorSystem>();
    system->InitAisleData("shop");
    LarkmoorAisle* aisle = system->GetAisleData();
    for (const std::string& name : listed)
        for (const Item& item : aisle->m_items[0].item)
            if (item.name == name) app.Persister().AddItemList("shop", item, name);
    app.Enter(scene);
}

struct Burger : ::testing::Test {
    App app;
    void SetUp() override {
        EnterWithList(app, "burger", {"bun", "cheese", "patty"});
        StationsTest::Heard().clear();
    }
    BurgerController& Counter() { return *app.Get<BurgerController>("Burger"); }
    // The place the topping is sent to, from 1; 0 when none.
    int Place(const std::string& topping) {
        // Only answers to this question may be found below, so older events go first. The caller
        // loses them too.
        StationsTest::Heard().clear();
        app.Send("ev_place_" + topping);
        // The prefix ev_to_place_ is 12 characters long, so ev_to_place_3 leaves "3". The question
        // itself, ev_place_, is in the journal as well but does not match the prefix.
        for (const std::string& h : StationsTest::Heard())
            if (h.rfind("ev_to_place_", 0) == 0) return std::stoi(h.substr(12));
        return 0;
    }
};

// Asking for a place does not fill it: lettuce and Cheese both get place 4. Only an ev_placed_
// event fills one.
TEST_F(Burger, ListedToppingsGoToTheirListPlaceAndOthersFillFromTheTop) {
    EXPECT_EQ(Place("bun"), 1);
    EXPECT_EQ(Place("cheese"), 2);
    EXPECT_EQ(Place("patty"), 3);
    EXPECT_EQ(Place("lettuce"), 4);
    EXPECT_EQ(Place("Cheese"), 4) << "names are compared exactly";
}

// LowestEmptySpace() is an index from 0, while the events count places from 1, so index 3 is place
// 4. It starts at the top and moves down as places fill: lettuce takes index 3, tomato index 2,
// and index 1 already holds the cheese, which leaves 0.
TEST_F(Burger, AFilledTopPlaceSendsTheNextUnlistedToppingLowerSkippingFilledPlaces) {
    app.Send("ev_placed_cheese");
    EXPECT_EQ(Counter().LowestEmptySpace(), 3);
    app.Send("ev_placed_lettuce");
    EXPECT_EQ(Place("tomato"), 3);
    app.Send("ev_placed_tomato");
    // Place 2 (the cheese) is filled, so the next free one is place 1.
    EXPECT_EQ(Counter().LowestEmptySpace(), 0);
    EXPECT_EQ(Place("onion"), 1);
    // With every place filled an unlisted topping still resolves to the last free index.
    app.Send("ev_placed_bun");
    app.Send("ev_placed_patty");
    EXPECT_EQ(Place("pickle"), 1);
}

TEST_F(Burger, TheHintDragsTheToppingToItsOwnPlaceOnTheBun) {
    auto place = [&](int n) { return app.Find("Places/Place" + std::to_string(n))->Rect().WorldPosition(); };
    const Platform::Vec2 shelf(900, 500), goal(640, 200);
    struct Case {
        const char* what;
        const char* topping;
        HintStep guess, expected;
    };
    // A drag keeps its start and gets the topping's place as its end instead of the guessed goal.
    // The other guesses come back unchanged, even for a listed topping. Hints fill no place, so
    // the cases can share one scene.
    const Case cases[] = {
        {"the first listed", "bun", HintStep::Drag(shelf, goal), HintStep::Drag(shelf, place(1))},
        {"a later listed one", "patty", HintStep::Drag(shelf, goal), HintStep::Drag(shelf, place(3))},
        {"an unlisted one goes on top", "lettuce", HintStep::Drag(shelf, goal), HintStep::Drag(shelf, place(4))},
        {"a topping not on the counter", "cheese", HintStep(), HintStep()},
        {"a tap stays a tap", "cheese", HintStep::Tap(shelf), HintStep::Tap(shelf)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Counter().NextHintStep(c.topping, c.guess), c.expected);
    }
}

// The stack scene's toppings stand in an order of their own; each asks for its place itself,
// drawn last first, as a dragged topping is.
TEST(BurgerStack, ToppingsDrawFromTheBottomUpWhateverOrderTheyArriveIn) {
    const std::vector<std::vector<std::string>> arrivals = {
        {"bun", "cheese", "patty", "lettuce"}, // the list's order, as a later visit restores them
        {"lettuce", "patty", "cheese", "bun"},
        {"cheese", "lettuce", "bun", "patty"},
        {"patty", "bun", "lettuce", "cheese"},
    };
    const std::vector<std::string> stack = {"bun", "cheese", "patty", "lettuce"};
    for (const auto& order : arrivals) {
        // A new app for each order brings an empty save folder and an untouched scene, so no
        // earlier arrival can help a later order.
        App app;
        EnterWithList(app, "stack", {"bun", "cheese", "patty"});
        Platform::SceneObject* main = app.rt->FindObject("Canvas/Main");
        std::vector<std::string> arrived;
        for (const std::string& t : order) {
            // Puts the topping above everything, Top included, as a drag would. The station has to
            // bring it back down to its layer.
            app.Find(t)->SetAsLastSibling();
            // Sent as the topping's own object, so that the receivers on it hear the event.
            app.SendFrom(t, "ev_topping_" + t);
            arrived.push_back(t);
            std::vector<std::string> drawn;
            for (size_t i = 0; i < main->ChildCount(); ++i) {
                const std::string& n = main->Child(i)->Name();
                // Toppings that have not arrived still stand in their scene order, so they are
                // left out of the comparison. Top stays in, because it must remain above every
                // arrived topping. In the second order, after patty, the result has to be patty,
                // lettuce, Top.
                if (std::count(arrived.begin(), arrived.end(), n) || n == "Top") drawn.push_back(n);
            }
            std::vector<std::string> expected;
            for (const std::string& s : stack)
                if (std::count(arrived.begin(), arrived.end(), s)) expected.push_back(s);
            expected.push_back("Top");
            EXPECT_EQ(drawn, expected) << "after " << t << " of " << ::testing::PrintToString(order);
        }
        // Each topping is drawn right above its own place.
        for (size_t k = 0; k < stack.size(); ++k)
            EXPECT_EQ(app.Find(stack[k])->SiblingIndex(),
                      app.Find("Place" + std::to_string(k + 1))->SiblingIndex() + 1)
                << stack[k] << " of " << ::testing::PrintToString(order);
    }
}

TEST(BurgerStack, APlaceThatIsNotASiblingLeavesTheDrawingOrderAndSaysWhy) {
    App app;
    EnterWithList(app, "stack", {"bun", "cheese", "patty"});
    // The bun's place now hangs under Top, so the bun and its place no longer share a parent and
    // sibling indices cannot be compared.
    app.Find("Place1")->SetParent(app.Find("Top"));
    Platform::SceneObject* bun = app.Find("bun");
    const int before = bun->SiblingIndex();
    app.SendFrom("bun", "ev_topping_bun");
    // The second event checks that the reason is logged once, not at every arrival.
    app.SendFrom("bun", "ev_topping_bun");
    EXPECT_EQ(bun->SiblingIndex(), before);
    const auto& lines = app.log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& l) { return l.text.find("are not its siblings") != std::string::npos; }),
        1);
}

TEST(Rotten, NeverTwoRottenGoodsInARowAndBothAnswersCome) {
    App app;
    app.Enter("burger");
    StationsTest::Heard().clear();
    for (int i = 0; i < 200; ++i)
        app.Send(i % 2 ? "ev_inspect" : "ev_look_apple");
    std::vector<std::string> answers;
    for (const std::string& h : StationsTest::Heard())
        if (h == "ev_rotten" || h == "ev_not_rotten") answers.push_back(h);
    // Both kinds of question must bring exactly one answer each, or the pairs compared below would
    // not be neighbouring questions.
    ASSERT_EQ(answers.size(), 200u);
    for (size_t i = 1; i < answers.size(); ++i)
        EXPECT_FALSE(answers[i] == "ev_rotten" && answers[i - 1] == "ev_rotten") << i;
    // With no two rotten in a row, at most 100 of 200 answers can be rotten. Asking for more than
    // 100 sound ones therefore also rules out a strict alternation, which would give exactly 100
    // of each.
    EXPECT_GT(std::count(answers.begin(), answers.end(), "ev_rotten"), 30);
    EXPECT_GT(std::count(answers.begin(), answers.end(), "ev_not_rotten"), 100);
}

struct Shelves : ::testing::Test {
    App app;
    // ActiveSelf() reads the item's own flag, whatever its parents' state. The path starts at
    // Canvas because the shelves do not stand under Main, where Find() looks.
    std::vector<std::string> Shown(const std::string& group) {
        std::vector<std::string> shown;
        Platform::SceneObject* g = app.rt->FindObject("Canvas/" + group);
        for (size_t i = 0; i < g->ChildCount(); ++i)
            if (g->Child(i)->ActiveSelf()) shown.push_back(g->Child(i)->Name());
        return shown;
    }
};

// The listed shirt shows Shirt on the clothes shelf and Shirt_blue, which only contains the name,
// on the make-up shelf. The B slots match nothing on the list, so just the number of items shown
// can be checked there.
TEST_F(Shelves, ClothesNeedTheExactNameMakeUpAPartOfItAndOtherSlotsShowOneRandomItem) {
    EnterWithList(app, "shelves", {"shirt"});
    EXPECT_EQ(Shown("ClothShelf/A"), (std::vector<std::string>{"Shirt"}));
    EXPECT_EQ(Shown("MakeupShelf/A"), (std::vector<std::string>{"Shirt_blue"}));
    EXPECT_EQ(Shown("ClothShelf/B").size(), 1u);
    EXPECT_EQ(Shown("MakeupShelf/B").size(), 1u);
}

TEST_F(Shelves, WithoutAListEverySlotShowsOneItem) {
    EnterWithList(app, "shelves", {});
    for (const char* group : {"ClothShelf/A", "ClothShelf/B", "MakeupShelf/A", "MakeupShelf/B"})
        EXPECT_EQ(Shown(group).size(), 1u) << group;
    EXPECT_TRUE(app.log.Contains("has no list"));
}

} // namespace
