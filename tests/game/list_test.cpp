/*
 * Tests how an aisle's shopping list is drawn, then how the aisle scene shows it. ListGeneration
 * needs no engine: it describes an aisle in code, lets LarkmoorListRandom write a list into the
 * persister and reads it back from there. ListView runs the real scene, where the controller
 * produces the list and LarkmoorList turns it into rows of slots, and checks layout, ticking,
 * scrolling and tapping. Settings such as progress, aisle id and tappability must be in place
 * before the scene's first frame, because that frame builds the rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/LarkmoorAisle.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorListContainer.h"
#include "game/LarkmoorListController.h"
#include "game/LarkmoorListImage.h"
#include "game/LarkmoorListRandom.h"
#include "game_support.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdScrollable.h"
#include "pretend/components/PtdTappable.h"

using namespace Larkmoor;
using namespace GameTest;
using Strings = std::vector<std::string>;

namespace {

// A null list and an empty one both give no names, so tests that care about the difference check
// the pointer themselves.
Strings Names(const std::vector<Item>* items) {
    Strings out;
    if (items)
        for (const Item& i : *items)
            out.push_back(i.name);
    return out;
}

// An aisle description and a persister on plain objects, no engine.
struct ListGeneration : ::testing::Test {
    // Declared first because members are initialised in order, and the two objects below are
    // created while this runtime exists.
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    LarkmoorPersister& persister =
        Platform::SceneObject::Create("Persister")->AddComponent<LarkmoorPersister>();
    LarkmoorAisle& aisle = Platform::SceneObject::Create("Aisle")->AddComponent<LarkmoorAisle>();

    void TearDown() override { Platform::Random::SetSeedOverride(std::nullopt); }

    // Categories named c0, c1, ... with items "<category>_<n>".
    void Describe(const std::string& name, int min, int max, std::vector<int> itemsPerCategory) {
        // Replaces the bounds and items of an earlier call but leaves m_isLobbyItem as it is; a
        // test that sets it gets a fresh aisle afterwards, since each test has its own fixture.
        aisle.m_aisleName = name;
        aisle.m_minTotalListItem = min;
        aisle.m_maxTotalListItem = max;
        aisle.m_totalEachItem = 1;
        aisle.m_items.clear();
        for (size_t c = 0; c < itemsPerCategory.size(); ++c) {
            Items cat;
            cat.category = "c" + std::to_string(c);
            for (int i = 0; i < itemsPerCategory[c]; ++i)
                cat.item.push_back(Item{cat.category + "_" + std::to_string(i)});
            aisle.m_items.push_back(cat);
        }
    }
    // Returns the stored list, or null if none was made. With reset true a new list replaces the
    // old one; with false an existing list is kept.
    const std::vector<Item>* Generate(int progress, bool reset = true) {
        persister.GetSaveData()->m_progress = progress;
        // Constructing the object does all the work; nothing is called on it afterwards.
        LarkmoorListRandom random(&aisle, &persister, reset);
        return persister.GetItemList(aisle.m_aisleName);
    }
};

} // namespace

TEST_F(ListGeneration, LengthFollowsProgressWithinTheBounds) {
    struct Case {
        int min, max;
        std::vector<int> lengths; // progress 0 to 4; -1: no list
    };
    // The minimum is not a floor for early games: bounds 3..6 start with one item at progress 0
    // and stop growing at 6 from progress 3 on. Equal bounds give the same length at every
    // progress, and a zero on either side gives no list at all.
    const std::vector<Case> cases = {
        {3, 6, {1, 2, 4, 6, 6}},
        {1, 3, {1, 2, 3, 3, 3}},
        {5, 5, {5, 5, 5, 5, 5}},
        {0, 5, {-1, -1, -1, -1, -1}},
        {4, 0, {-1, -1, -1, -1, -1}},
        // A maximum below the minimum lists one item.
        {6, 3, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Ten items are more than the longest expected list of six, so the stock never limits the
        // length. With a single category, the whole list comes from it.
        Describe("shelf", c.min, c.max, {10});
        for (int progress = 0; progress <= 4; ++progress) {
            const std::vector<Item>* list = Generate(progress);
            SCOPED_TRACE("bounds " + std::to_string(c.min) + ".." + std::to_string(c.max) + ", progress " +
                         std::to_string(progress));
            if (c.lengths[progress] < 0) {
                EXPECT_EQ(list, nullptr);
                continue;
            }
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(static_cast<int>(list->size()), c.lengths[progress]);
            EXPECT_EQ(Names(list), Names(persister.GetLastItemList("shelf")));
            // Distinct items from the one category.
            const Strings names = Names(list);
            // A set drops duplicates, so equal sizes mean that no item was drawn twice.
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        }
    }
}

TEST_F(ListGeneration, AtMostOneItemPerCategory) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Length 6 at progress 3, but only three categories.
        Describe("dairy", 1, 6, {2, 1, 3});
        Strings names = Names(Generate(3));
        ASSERT_EQ(names.size(), 3u);
        // The second character of a name such as "c0_1" is its category's digit. Collecting the
        // digits in a set leaves the order of the list open.
        std::set<char> categories;
        for (const auto& n : names)
            categories.insert(n[1]);
        EXPECT_EQ(categories, (std::set<char>{'0', '1', '2'}));

        // Length 2: two items of two different categories.
        names = Names(Generate(1));
        ASSERT_EQ(names.size(), 2u);
        // Two items from three categories must not share one, even where a category has items to
        // spare.
        EXPECT_NE(names[0][1], names[1][1]);
        EXPECT_EQ(persister.GetCount("dairy", names[0]), 0);
    }
}

TEST_F(ListGeneration, DrawsAreReproducibleWithASeed) {
    Describe("dairy", 1, 6, {4, 4, 4, 4});
    // The seed is set before each draw, so both start from the same state.
    Platform::Random::SetSeedOverride(7);
    const Strings first = Names(Generate(2));
    Platform::Random::SetSeedOverride(7);
    EXPECT_EQ(Names(Generate(2)), first);
}

TEST_F(ListGeneration, LobbyListsAislesOfItsFirstCategory) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        // There are two categories and a length of two, so an ordinary aisle would take one item
        // from each. A lobby list must take both from c0 and leave c1 out.
        Describe("aisle", 2, 2, {3, 4});
        aisle.m_isLobbyItem = true;
        const Strings names = Names(Generate(0));
        ASSERT_EQ(names.size(), 2u);
        EXPECT_NE(names[0], names[1]);
        for (const auto& n : names)
            EXPECT_EQ(n.substr(0, 3), "c0_");
    }
}

TEST_F(ListGeneration, AKeptListStaysAndAResetOneIsMadeAgain) {
    Describe("fruit", 3, 3, {3});
    aisle.m_totalEachItem = 2;
    Generate(0);
    // One piece is counted so that the test can tell a kept list, where the count stays 1, from a
    // reset one, where it returns to 0.
    persister.AddCount("fruit", persister.GetItemList("fruit")->front().name);
    // These names are a copy, so they stay whole while items are removed from the list further
    // down.
    const Strings first = Names(persister.GetLastItemList("fruit"));

    // Zeroed so that the 2 read below must have been written by the following Generate call.
    persister.SetTotalPerItem(0);
    Generate(0, false);
    EXPECT_EQ(Names(persister.GetLastItemList("fruit")), first);
    EXPECT_EQ(persister.GetCount("fruit", first.front()), 1);
    // Every list scene sets the pieces per item, also when it keeps the list.
    EXPECT_EQ(persister.GetTotalPerItem(), 2);

    // An emptied list is kept as it is.
    for (const auto& n : first)
        persister.RemoveListItem("fruit", std::string_view(n));
    Generate(0, false);
    // An empty list and no list are different states. Whether to draw again depends on the list
    // being there, not on its length, so an aisle whose items are all collected does not get a new
    // list by itself.
    ASSERT_NE(persister.GetItemList("fruit"), nullptr);
    EXPECT_TRUE(persister.GetItemList("fruit")->empty());

    // A reset clears the counts and makes a new, full list.
    Generate(0, true);
    EXPECT_EQ(persister.GetItemList("fruit")->size(), 3u);
    EXPECT_EQ(persister.GetCount("fruit", first.front()), 0);
}

namespace {

// The aisle scene with the dairy list, or another aisle's list.
struct ListView : ::testing::Test {
    TempFolder data{"list"};
    std::unique_ptr<GameRun> run;

    // The run is not made here but in Start or in the test, so that progress can be set before the
    // aisle scene loads.
    void SetUp() override { Platform::DataFolder::SetPath(data.path); }
    void TearDown() override { Platform::Random::SetSeedOverride(std::nullopt); }

    // Loads the scene without Enter(), which would run the first frame before the controller has
    // its aisle id. The returned list belongs to the loaded scene, so a test that changes scenes
    // has to fetch it again.
    LarkmoorList& Start(int progress, const std::string& aisleId = "dairy") {
        run = std::make_unique<GameRun>();
        run->Persister().GetSaveData()->m_progress = progress;
        run->rt.LoadSceneNow("aisle");
        run->Get<LarkmoorListController>("Canvas/Lists")->m_aisleId = aisleId;
        run->Frame();
        return *run->Get<LarkmoorList>("Canvas/Main/ListView");
    }
};

} // namespace

TEST_F(ListView, RowsShowTheWholeListTopDown) {
    LarkmoorList& list = Start(2);
    const Strings listed = Names(run->Persister().GetLastItemList("dairy"));
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_EQ(list.Containers().size(), 3u);
    Platform::SceneObject* scroll = run->Find("Canvas/Main/ListView/Scroll");
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        LarkmoorListContainer* row = list.Containers()[i];
        // Row objects are numbered from 1, while the containers are indexed from 0.
        EXPECT_EQ(row->Owner()->Name(), "Container" + std::to_string(i + 1));
        EXPECT_EQ(row->Owner()->Parent(), scroll);
        EXPECT_EQ(row->GetItemName(), listed[i]);
        // Rows hang downwards from the top, 105 apart: -50, -155, -260.
        EXPECT_FLOAT_EQ(row->Rect().AnchoredPosition().y, -50.0f - 105.0f * static_cast<float>(i));
        // Only the middle one of the three rows has a tilted background.
        EXPECT_FLOAT_EQ(row->m_bgRect->RotationZ(), i == 1 ? -3.0f : 0.0f);
        // Two pieces per item: two slots of at most 150 / 2 on the larger side.
        ASSERT_EQ(row->Images().size(), 2u);
        for (LarkmoorListImage* slot : row->Images()) {
            Platform::Image* image = slot->GetImage();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->GetSprite()->Path(), "goods/" + listed[i]);
            EXPECT_LE(std::max(image->Rect().Width(), image->Rect().Height()), 75.0f);
            EXPECT_FALSE(slot->CheckMark()->ActiveSelf());
        }
    }
    // The second slot is a copy beside the first, with its own check mark.
    EXPECT_NE(list.Containers()[0]->Images()[0]->CheckMark(), list.Containers()[0]->Images()[1]->CheckMark());
}

TEST_F(ListView, SlotPicturesShrinkToTheirShare) {
    // milk is 40 x 80 and yogurt 30 x 60: both end at 75 high for two slots, aspect kept.
    LarkmoorList& list = Start(2);
    for (LarkmoorListContainer* row : list.Containers()) {
        Platform::Image* image = row->Images()[0]->GetImage();
        Platform::Vec2 native = image->NativeSize();
        Platform::Vec2 size = image->Rect().Size();
        // The factor is capped at 1, so pictures only shrink. Milk at 40 x 80 gets 75 / 80 =
        // 0.9375 and ends at 37.5 x 75; a picture whose larger side is 75 or less keeps its native
        // size.
        const float k = std::min(1.0f, 75.0f / std::max(native.x, native.y));
        EXPECT_NEAR(size.x, native.x * k, 1e-3) << row->GetItemName();
        EXPECT_NEAR(size.y, native.y * k, 1e-3) << row->GetItemName();
    }
}

TEST_F(ListView, TickingIgnoresLetterCaseAndStopsAtTheLastSlot) {
    LarkmoorList& list = Start(0);
    ASSERT_EQ(list.Containers().size(), 1u);
    LarkmoorListContainer& row = *list.Containers()[0];
    std::string upper = row.GetItemName();
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    list.OnItemDone(upper);
    // Each matching call ticks one slot, from the first onwards, and this index counts the slots
    // ticked so far. The ticked picture turns grey but stays opaque.
    EXPECT_EQ(row.IndexImageDone(), 1);
    EXPECT_TRUE(row.Images()[0]->CheckMark()->ActiveSelf());
    EXPECT_FALSE(row.Images()[1]->CheckMark()->ActiveSelf());
    Platform::Color grey = row.Images()[0]->GetImage()->GetColor();
    EXPECT_FLOAT_EQ(grey.r, 0.7f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);

    list.OnItemDone("something else");
    EXPECT_EQ(row.IndexImageDone(), 1);
    // The first of these two calls ticks the second and last slot. The other finds none left and
    // must leave the index at 2.
    list.OnItemDone(row.GetItemName());
    list.OnItemDone(row.GetItemName());
    EXPECT_EQ(row.IndexImageDone(), 2);
    EXPECT_TRUE(row.Images()[1]->CheckMark()->ActiveSelf());
}

TEST_F(ListView, KeptListComesBackOnTheNextVisit) {
    Start(1);
    const Strings first = Names(run->Persister().GetLastItemList("dairy"));
    run->Enter("cart");
    // At this progress a newly drawn list could be longer, so unchanged names and row count show
    // that the stored list was used again.
    run->Persister().GetSaveData()->m_progress = 4;
    run->Enter("aisle");
    EXPECT_EQ(Names(run->Persister().GetLastItemList("dairy")), first);
    EXPECT_EQ(run->Get<LarkmoorList>("Canvas/Main/ListView")->Containers().size(), first.size());
}

TEST_F(ListView, AnAisleWithoutAListShowsNoRows) {
    LarkmoorList& list = Start(3, "nolist");
    EXPECT_TRUE(list.Containers().empty());
    // The template row stays hidden, so no blank row appears in an empty list.
    EXPECT_FALSE(run->Find("Canvas/Main/ListView/Scroll/Row")->ActiveSelf());
    EXPECT_TRUE(run->log.Contains("the aisle has no list to show"));
}

namespace {

// Tells whether the scroll area takes touches. The list switches this off while it scrolls by
// itself and does not switch it on when there is nothing to scroll.
bool TouchTarget(GameRun& run) {
    return run.Get<Platform::Image>("Canvas/Main/ListView/Scroll")->RaycastTarget();
}

} // namespace

TEST_F(ListView, ThreeRowsDoNotScroll) {
    LarkmoorList& list = Start(2);
    ASSERT_EQ(list.Containers().size(), 3u);
    EXPECT_FALSE(list.IsAbleToScroll());
    const Platform::Vec2 before = list.ScrollRect()->AnchoredPosition();
    list.AutoScroll(2, 0.2f);
    // Four frames are 0.5 s, well past the 0.2 s the scroll would have taken.
    run->Frames(4);
    EXPECT_EQ(list.ScrollRect()->AnchoredPosition(), before);
    EXPECT_FALSE(TouchTarget(*run));
}

TEST_F(ListView, LongerListsStartScrolledToTheirEndAndScrollToTickedRows) {
    // Five fruit, one row each: rows at y -50, -155, -260, -365, -470.
    LarkmoorList& list = Start(0, "fruit");
    ASSERT_EQ(list.Containers().size(), 5u);
    EXPECT_TRUE(list.IsAbleToScroll());
    auto* scroll = run->Get<Talvero::PtdScrollable>("Canvas/Main/ListView/Scroll");
    EXPECT_EQ(scroll->m_limit, Platform::Vec2(0, 120));
    EXPECT_EQ(scroll->Scroller()->Limit(), Platform::Vec2(0, 120));
    EXPECT_FLOAT_EQ(list.ScrollRect()->AnchoredPosition().y, 120);
    EXPECT_FLOAT_EQ(list.ScrollRect()->Height(), 570);

    // Touch comes back once "tw_start" (0.25 s) has played.
    EXPECT_FALSE(TouchTarget(*run));
    // Three frames are 0.375 s, which covers the 0.25 s start tween and, further down, each 0.2 s
    // scroll.
    run->Frames(3);
    EXPECT_TRUE(TouchTarget(*run));

    // The first row: its |y| is 50, reached after 0.2 s, with touch off meanwhile.
    list.AutoScroll(list.Containers()[0]->GetItemName(), 0.2f);
    EXPECT_FALSE(TouchTarget(*run));
    run->Frames(3);
    EXPECT_FLOAT_EQ(list.ScrollRect()->AnchoredPosition().y, 50);
    EXPECT_TRUE(TouchTarget(*run));

    // An unknown name does nothing; a farther row stays within the scroll limits.
    list.AutoScroll("nothing", 0.2f);
    // Touch still being on right after the call shows that no scroll was started.
    EXPECT_TRUE(TouchTarget(*run));
    // The fifth row lies at 470, beyond the limit, so the scroll stops at 120.
    list.AutoScroll(4, 0.2f);
    run->Frames(3);
    EXPECT_FLOAT_EQ(list.ScrollRect()->AnchoredPosition().y, 120);
}

TEST_F(ListView, TappableRowsSendTheirItemUntilTicked) {
    run = std::make_unique<GameRun>();
    run->Persister().GetSaveData()->m_progress = 2;
    run->rt.LoadSceneNow("aisle");
    // Set between loading and the first frame, like the aisle id in Start, which has no parameter
    // for it; that is why its steps are repeated here.
    run->Get<LarkmoorListController>("Canvas/Lists")->m_isTappable = true;
    run->Frame();
    LarkmoorList& list = *run->Get<LarkmoorList>("Canvas/Main/ListView");
    ASSERT_EQ(list.Containers().size(), 3u);
    for (LarkmoorListContainer* row : list.Containers()) {
        auto* tap = row->GetComponent<Talvero::PtdTappable>();
        EXPECT_EQ(tap->m_tapData[0].m_eventId, "ev_tap_" + row->GetItemName());
        EXPECT_TRUE(tap->IsActive());
    }
    LarkmoorListContainer& first = *list.Containers()[0];
    // One tick is enough to switch off the row's tap, although a dairy row has two slots. The
    // other rows keep theirs.
    list.OnItemDone(first.GetItemName());
    EXPECT_FALSE(first.GetComponent<Talvero::PtdTappable>()->IsActive());
    EXPECT_TRUE(list.Containers()[1]->GetComponent<Talvero::PtdTappable>()->IsActive());
}

TEST_F(ListView, RowsAreNotTappableUnlessAsked) {
    LarkmoorList& list = Start(1);
    for (LarkmoorListContainer* row : list.Containers()) {
        auto* tap = row->GetComponent<Talvero::PtdTappable>();
        // The item's name is added only to tappable rows; here the id is still the bare prefix.
        EXPECT_EQ(tap->m_tapData[0].m_eventId, "ev_tap_");
        EXPECT_FALSE(tap->IsActive());
    }
}
