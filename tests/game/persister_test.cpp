/*
 * Checks how the shopping state is held in memory and how little of it reaches the disk. One group
 * of tests starts whole game runs over a temporary data folder and reads the saved file back; the
 * other calls a single persister component directly, with no game around it. A restart is played
 * by letting one run go out of scope and building another over the same folder. The data folder is
 * set before a run is built, because loading happens while the run starts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ClearTemporaryData.h"
#include "game/LarkmoorPersister.h"
#include "game_support.h"
#include "platform/Files.h"
#include "platform/Resources.h"

using namespace Larkmoor;
using namespace GameTest;

namespace {

// The picture may be left out where a test compares only names. Removal by item compares the
// picture too, so the test for that passes two different sprites.
Item MakeItem(const std::string& name, Platform::Sprite* sprite = nullptr) {
    return Item{name, sprite};
}

CartItemData Good(const std::string& type, std::vector<std::string> images) {
    CartItemData d;
    d.m_type = type;
    for (const auto& i : images)
        d.AddImage(i);
    return d;
}

// A missing list and an emptied one both come out as an empty vector here. Tests that care about
// the difference compare the pointer with null themselves.
std::vector<std::string> Names(const std::vector<Item>* items) {
    std::vector<std::string> out;
    if (items)
        for (const Item& i : *items)
            out.push_back(i.name);
    return out;
}

// Shows each good as its type and first picture: a double good with plum and plum_leaf becomes
// "double:plum", and one without pictures keeps only the type and the colon.
std::vector<std::string> Types(const std::vector<CartItemData>& goods) {
    std::vector<std::string> out;
    for (const auto& g : goods)
        out.push_back(g.m_type + ":" + (g.m_imagesName.empty() ? "" : g.m_imagesName[0]));
    return out;
}

struct GameSaveData : ::testing::Test {
    TempFolder data{"save"};
    void SetUp() override { Platform::DataFolder::SetPath(data.path); }
    std::string File() { return ReadText(data.File("larkmoorsupermarket.txt")); }
};

// The shopping-state operations need no engine: a persister on a plain object.
struct ShoppingState : ::testing::Test {
    // Members are built from top to bottom, so the runtime has to stay first: the object is
    // created in it, and the persister is then added to that object.
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    Platform::SceneObject* obj = Platform::SceneObject::Create("Persister");
    LarkmoorPersister& p = obj->AddComponent<LarkmoorPersister>();
};

} // namespace

TEST_F(GameSaveData, FirstStartWritesProgressZeroAndLaterSavesHoldOnlyTheProgress) {
    {
        // The block ends this run before the next one starts, so the second run can know the
        // progress 3 only from the file.
        GameRun run;
        EXPECT_TRUE(run.log.Contains("ptd data doesnt exist, create new"));
        EXPECT_EQ(File(), R"({"m_progress":0})");
        EXPECT_EQ(run.Persister().GetProgress(), 0);

        // A shopping game in progress is not part of the file.
        run.Persister().AddItemList("dairy", MakeItem("milk"), "milk");
        run.Persister().AddCartItem("dairy", {Good("single", {"milk"})}, false);
        run.Persister().SetTotalPrice(1249);
        // The progress is set straight in the save record and written by SaveAll. The exact file
        // text then proves that neither the list, the cart goods nor the price 1249 went along.
        run.Persister().GetSaveData()->m_progress = 3;
        run.Engine().GetSystem<Talvero::GamePersisters>()->SaveAll();
        EXPECT_EQ(File(), R"({"m_progress":3})");
    }
    GameRun again;
    EXPECT_EQ(again.Persister().GetProgress(), 3);
}

// A saved progress the game cannot take is kept aside for the player, never read as 0 and later
// overwritten.
TEST_F(GameSaveData, WrongTypedOrImpossibleProgressIsKeptAsideBeforeTheDefault) {
    struct Case {
        const char* content;
        const char* problem;
    };
    // The cases fail in three different ways: a string instead of a number, a whole number below
    // zero, and a valid JSON number far beyond what an integer type can hold.
    const Case cases[] = {
        {R"({"m_progress":"3"})", "m_progress: expected a whole number"},
        {R"({"m_progress":-1})", "m_progress: a negative number of checkouts"},
        {R"({"m_progress":1e300})", "m_progress: number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // The folder is emptied for each case, so a copy set aside by the case before cannot
        // satisfy the checks of this one.
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        TestSupport::WriteText(data.File("larkmoorsupermarket.txt"), c.content);
        GameRun run;
        EXPECT_EQ(ReadText(data.File("larkmoorsupermarket.txt.corrupt")), c.content);
        EXPECT_EQ(File(), R"({"m_progress":0})");
        EXPECT_EQ(run.Persister().GetProgress(), 0);
        EXPECT_TRUE(run.log.Contains(c.problem));
        EXPECT_TRUE(run.log.Contains("kept as " + data.File("larkmoorsupermarket.txt.corrupt")));
    }
}

TEST_F(GameSaveData, ShoppingStateSurvivesSceneChangesButNotARestart) {
    {
        GameRun run;
        run.Persister().AddItemList("dairy", MakeItem("milk"), "milk");
        run.Persister().AddCount("dairy", "milk");
        run.Persister().AddCartItem("dairy", {Good("single", {"milk"})}, false);
        run.Persister().SetNewGame(false);
        run.Enter("fruit");
        run.Enter("cart");
        EXPECT_EQ(Names(run.Persister().GetLastItemList("dairy")), std::vector<std::string>{"milk"});
        EXPECT_EQ(run.Persister().GetCount("dairy", "milk"), 1);
        EXPECT_EQ(run.Persister().GetAllCartItems().size(), 1u);
        EXPECT_FALSE(run.Persister().GetNewGame());
    }
    GameRun restarted;
    // After a restart the lookups give null, not empty lists, because nothing has been added for
    // the aisle in this run.
    EXPECT_EQ(restarted.Persister().GetItemList("dairy"), nullptr);
    EXPECT_EQ(restarted.Persister().GetCartItems("dairy"), nullptr);
    EXPECT_TRUE(restarted.Persister().GetNewGame());
    EXPECT_EQ(restarted.Persister().GetTotalPrice(), 0);
}

// A repeated add appends to both the open list and the whole list, but does not start the count
// again: the one piece counted between the two adds is still there.
TEST_F(ShoppingState, TheSameItemTwiceIsListedTwiceAndKeepsItsCount) {
    p.AddItemList("dairy", MakeItem("milk"), "milk");
    p.AddCount("dairy", "milk");
    p.AddItemList("dairy", MakeItem("milk"), "milk");
    EXPECT_EQ(Names(p.GetItemList("dairy")), (std::vector<std::string>{"milk", "milk"}));
    EXPECT_EQ(Names(p.GetLastItemList("dairy")), (std::vector<std::string>{"milk", "milk"}));
    EXPECT_EQ(p.GetCount("dairy", "milk"), 1);
}

TEST_F(ShoppingState, CountIsReachedOnlyAtEquality) {
    p.SetTotalPerItem(2);
    p.AddItemList("dairy", MakeItem("milk"), "milk");
    std::vector<bool> reached;
    for (int i = 0; i < 4; ++i) {
        // The check runs before the count goes up, so the four answers belong to the counts 0, 1,
        // 2 and 3. With a total of 2 only the third is true; a caller that first asks at 3 has
        // missed the moment.
        reached.push_back(p.IsItemCountReached("dairy", "milk"));
        p.AddCount("dairy", "milk");
    }
    EXPECT_EQ(reached, (std::vector<bool>{false, false, true, false}));
}

TEST_F(ShoppingState, RemovingAndClearingLists) {
    Platform::Sprite* a = rt.GetResources().AddSprite("t/a", 1, 1);
    Platform::Sprite* b = rt.GetResources().AddSprite("t/b", 1, 1);
    p.AddItemList("dairy", MakeItem("milk", a), "milk");
    p.AddItemList("dairy", MakeItem("Milk", b), "Milk");
    p.AddItemList("dairy", MakeItem("cheese", a), "cheese");

    // By item: the exact name and picture, so the look-alike in other letters stays.
    p.RemoveListItem("dairy", MakeItem("Milk", b));
    EXPECT_EQ(Names(p.GetItemList("dairy")), (std::vector<std::string>{"milk", "cheese"}));
    // Cheese was added with picture a, so the same name with picture b matches no entry and the
    // list stays as it was.
    p.RemoveListItem("dairy", MakeItem("cheese", b));
    EXPECT_EQ(Names(p.GetItemList("dairy")), (std::vector<std::string>{"milk", "cheese"}));
    // By name: the first of that name.
    p.RemoveListItem("dairy", std::string_view("CHEESE"));
    // The search by name ignores letter case, so CHEESE took out cheese.
    EXPECT_EQ(Names(p.GetItemList("dairy")), std::vector<std::string>{"milk"});
    // The whole list stays as generated.
    EXPECT_EQ(Names(p.GetLastItemList("dairy")), (std::vector<std::string>{"milk", "Milk", "cheese"}));
    // Aisles without a list: nothing happens, nothing breaks.
    p.RemoveListItem("fruit", std::string_view("milk"));
    p.RemoveListItem("fruit", MakeItem("milk", a));
    EXPECT_EQ(p.GetItemList("fruit"), nullptr);
    EXPECT_EQ(p.GetLastItemList("fruit"), nullptr);

    p.AddCount("dairy", "milk");
    p.ClearItemList("dairy");
    // Clearing drops the lists themselves, so both lookups give null, and the count of 1 made just
    // before goes with them. Taking out the last item one by one leaves an empty list instead.
    EXPECT_EQ(p.GetItemList("dairy"), nullptr);
    EXPECT_EQ(p.GetLastItemList("dairy"), nullptr);
    EXPECT_EQ(p.GetCount("dairy", "milk"), 0);
}

TEST_F(ShoppingState, ClearingAnAisleWithoutAListLeavesItsCounts) {
    Platform::LogCapture log;
    // Counts without a list only come about by mistake; the count is kept and the slip logged.
    p.AddCount("fruit", "apple");
    EXPECT_TRUE(log.Contains("no count for apple in fruit"));
    // With no list for fruit there is nothing to clear, and the count is left at 1, unlike in an
    // aisle that has a list.
    p.ClearItemList("fruit");
    EXPECT_EQ(p.GetCount("fruit", "apple"), 1);
}

TEST_F(ShoppingState, CartGoodsByAisleInFirstSavedOrderWithoutListOnlyAisles) {
    p.AddCartItem("fruit", {Good("single", {"apple"}), Good("single", {"pear"})}, false);
    p.AddCartItem("aisle", {Good("single", {"aisle3"})}, true);
    p.AddCartItem("dairy", {Good("single", {"milk"})}, false);
    // A later save of an aisle appends and keeps the first list-only value.
    p.AddCartItem("fruit", {Good("double", {"plum", "plum_leaf"})}, true);
    p.AddCartItem("aisle", {Good("single", {"aisle1"})}, false);

    // Plum was saved after milk but comes before it, because goods are grouped by aisle and fruit
    // was saved first. The goods of "aisle" are left out here as list-only, yet a direct lookup
    // still finds them.
    EXPECT_EQ(Types(p.GetAllCartItems()),
              (std::vector<std::string>{"single:apple", "single:pear", "double:plum", "single:milk"}));
    ASSERT_NE(p.GetCartItems("aisle"), nullptr);
    EXPECT_EQ(Types(*p.GetCartItems("aisle")), (std::vector<std::string>{"single:aisle3", "single:aisle1"}));
    EXPECT_TRUE(p.GetFinishedAisle("aisle")->m_listOnlyItem);
    EXPECT_EQ(p.GetFinishedAisle("fruit")->m_items[2].m_imagesName,
              (std::vector<std::string>{"plum", "plum_leaf"}));
    EXPECT_EQ(p.GetFinishedAisle("fruit")->m_state, 0);
    EXPECT_EQ(p.GetCartItems("bakery"), nullptr);
}

// Progress lives in the save record, which a flush does not touch. The values set first all differ
// from their start values, so each check shows a real reset.
TEST_F(ShoppingState, FlushReturnsEverythingButTheProgressToANewGame) {
    p.GetSaveData()->m_progress = 2;
    p.AddItemList("dairy", MakeItem("milk"), "milk");
    p.AddCartItem("dairy", {Good("single", {"milk"})}, false);
    p.SetTotalPerItem(2);
    p.SetTotalPrice(300);
    p.SetNewGame(false);
    p.FlushTemporaryObjects();
    EXPECT_EQ(p.GetItemList("dairy"), nullptr);
    EXPECT_TRUE(p.GetAllCartItems().empty());
    EXPECT_EQ(p.GetTotalPerItem(), 0);
    EXPECT_EQ(p.GetTotalPrice(), 0);
    EXPECT_TRUE(p.GetNewGame());
    EXPECT_EQ(p.GetProgress(), 2);
}
