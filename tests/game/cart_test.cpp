/*
 * Checks the cart from both ends: goods put together and saved by events in an aisle, and goods
 * rebuilt from the saved record in the cart scene. The saving tests send events through the scene
 * and compare the persister's record as text. The loading tests fill the persister first and then
 * enter the cart, because the goods are built from what is recorded by then. The layout tests call
 * the static grid, fitting and placing functions directly with worked numbers, repeating the
 * random ones over many seeds.
 */
#include <gtest/gtest.h>

#include "game/ClearTemporaryData.h"
#include "game/LarkmoorCartItem.h"
#include "game/LarkmoorCartItemLoad.h"
#include "game/LarkmoorCartItemSave.h"
#include "game_support.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdAudioVisual.h"
#include "util/MathExtensions.h"

using namespace Larkmoor;
using namespace GameTest;
using Strings = std::vector<std::string>;

namespace {

CartItemData Good(const std::string& type, Strings images) {
    CartItemData d;
    d.m_type = type;
    d.m_imagesName = std::move(images);
    return d;
}

// Turns goods into one comparable string, such as "single[milk,cream] single[milk] " with a space
// after each good. A null list gives "none" while an empty one gives "", so a missing record can
// be told from a record without goods.
std::string Describe(const std::vector<CartItemData>* goods) {
    std::string out;
    if (!goods) return "none";
    for (const auto& g : *goods) {
        out += g.m_type + "[";
        for (size_t i = 0; i < g.m_imagesName.size(); ++i)
            out += (i ? "," : "") + g.m_imagesName[i];
        out += "] ";
    }
    return out;
}

// The folder is declared before the run, so the run is destroyed first. The hand and save pointers
// belong to the scene and are valid only while it is loaded.
struct CartSave : ::testing::Test {
    TempFolder data{"cartsave"};
    std::unique_ptr<GameRun> run;
    EventLog* hand = nullptr;
    LarkmoorCartItemSave* save = nullptr;

    void SetUp() override {
        // The path is set before the game starts, so that the run works in this test's own folder
        // from its first frame.
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
        run->Enter("aisle");
        hand = run->Get<EventLog>("Canvas/Main/Hand");
        save = run->Get<LarkmoorCartItemSave>("Canvas/Main/Shop");
    }
    void Send(const std::string& ev) { hand->Send("hand", ev); }
    std::string Saved() { return Describe(run->Persister().GetCartItems("dairy")); }
};

} // namespace

TEST_F(CartSave, PicturesMakeGoodsThatASaveWrites) {
    EXPECT_EQ(save->AisleName(), "dairy");
    EXPECT_FALSE(save->ListOnly());

    // The first picture opens a good and the second closes it, so milk and cream become one good.
    // The later milk is closed by ev_create with a single picture.
    Send("ev_add_milk");
    ASSERT_NE(save->NewItem(), nullptr);
    Send("ev_add_cream"); // closes the good
    EXPECT_EQ(save->NewItem(), nullptr);
    Send("ev_create"); // nothing being put together: records nothing
    Send("ev_add_milk");
    Send("ev_create");
    EXPECT_EQ(Describe(&save->CartItems()), "single[milk,cream] single[milk] ");
    // Finished goods stay with the component until ev_save; the persister has no record of the
    // aisle before that.
    EXPECT_EQ(Saved(), "none");

    Send("ev_save");
    EXPECT_EQ(Saved(), "single[milk,cream] single[milk] ");
    EXPECT_FALSE(run->Persister().GetFinishedAisle("dairy")->m_listOnlyItem);
}

TEST_F(CartSave, AFurtherSaveAddsOnlyWhatCameAfterTheFirst) {
    Send("ev_add_milk");
    Send("ev_create");
    Send("ev_save");
    // Nothing was added since the first save, so this one must leave the record as it is rather
    // than write the milk twice.
    Send("ev_save");
    EXPECT_EQ(Saved(), "single[milk] ");

    // A good still being put together at the save goes into the next record.
    Send("ev_add_milk");
    // The open milk is neither written nor lost here. The cream then completes it, and the next
    // save records both pictures as one good.
    Send("ev_save");
    Send("ev_add_cream");
    Send("ev_save");
    EXPECT_EQ(Saved(), "single[milk] single[milk,cream] ");
    EXPECT_TRUE(save->CartItems().empty());
}

TEST_F(CartSave, AClearEventStartsANewShoppingGameEvenWhenInactive) {
    Send("ev_add_milk");
    Send("ev_create");
    Send("ev_save");
    // Cleared beforehand, so that the true found below can only come from ev_clear.
    run->Persister().SetNewGame(false);
    Send("ev_clear");
    EXPECT_EQ(Saved(), "none");
    EXPECT_TRUE(run->Persister().GetNewGame());
    EXPECT_EQ(run->Persister().GetItemList("dairy"), nullptr);
}

namespace {

struct CartLoad : ::testing::Test {
    TempFolder data{"cartload"};
    std::unique_ptr<GameRun> run;

    void SetUp() override { Platform::DataFolder::SetPath(data.path); }
    // The seed override is static and would otherwise carry over into the tests that run after
    // this one.
    void TearDown() override { Platform::Random::SetSeedOverride(std::nullopt); }

    // The goods must be recorded before the scene is entered. The second record is list-only, and
    // its milk must not turn up in the cart.
    void Fill(const std::vector<CartItemData>& goods) {
        run = std::make_unique<GameRun>();
        run->Persister().AddCartItem("dairy", goods, false);
        run->Persister().AddCartItem("aisle", {Good("single", {"milk"})}, true);
        run->Enter("cart");
    }
    Platform::SceneObject* Cart() { return run->Find("Canvas/Cart"); }
};

} // namespace

TEST_F(CartLoad, GoodsAreRebuiltWithPicturesAtHalfSizeAndAtMost200) {
    Fill({Good("single", {"milk"}), Good("single", {"butter", "cream"}), Good("plain", {"x"}),
          Good("unknown", {"milk"}), Good("Single", {"milk"})});
    Strings names;
    for (size_t i = 0; i < Cart()->ChildCount(); ++i)
        names.push_back(Cart()->Child(i)->Name());
    // The template went at the end of the first frame; unknown kinds (exact match) are not shown,
    // nor are the lobby's list-only goods.
    EXPECT_EQ(names, (Strings{"CartObject0", "CartObject1", "CartObject2"}));

    // Pictures are halved and then held to 200 with their shape kept: milk 600 x 300 becomes 300 x
    // 150 and then 200 x 100, while butter 300 x 100 becomes 150 x 50 and needs no further
    // shrinking.
    struct Case {
        const char* object;
        float w, h;
    };
    // milk is 600 x 300, butter 300 x 100.
    for (const Case& c : {Case{"CartObject0", 200, 100}, Case{"CartObject1", 150, 50}}) {
        SCOPED_TRACE(c.object);
        Platform::SceneObject* good = Cart()->FindChild(c.object);
        auto* shown = good->FindChild("PrefabPlace")->Child(0);
        ASSERT_NE(shown, nullptr);
        auto* single = shown->GetComponent<CartSingleImage>();
        ASSERT_NE(single, nullptr);
        EXPECT_TRUE(shown->ActiveInHierarchy());
        // The second good lists butter and cream, and the picture it shows is the first of them.
        EXPECT_EQ(single->m_image->GetSprite()->Path(),
                  std::string("cartitems/") + (c.w == 200 ? "milk" : "butter"));
        EXPECT_FLOAT_EQ(single->m_image->Rect().Width(), c.w);
        EXPECT_FLOAT_EQ(single->m_image->Rect().Height(), c.h);
        EXPECT_FLOAT_EQ(good->Rect().Width(), c.w);
        EXPECT_FLOAT_EQ(good->Rect().Height(), c.h);
        // The pivot is at the middle of the bottom edge, so a good's position is where it stands.
        EXPECT_EQ(good->Rect().Pivot(), Platform::Vec2(0.5f, 0));
        EXPECT_EQ(shown->Rect().AnchoredPosition(), Platform::Vec2(0, 0));
    }
    // Each good's done-tween event is its own.
    for (int i = 0; i < 3; ++i) {
        auto* av = Cart()
                       ->FindChild("CartObject" + std::to_string(i) + "/Shine")
                       ->GetComponent<Talvero::PtdAudioVisual>();
        // The first event id gets the good's number added, while the second one stays unchanged.
        EXPECT_EQ(av->m_audioVisualEvs[0].m_onDoneTweenEv.m_eventId, "ev_shown_" + std::to_string(i));
        EXPECT_EQ(av->m_audioVisualEvs[1].m_onDoneTweenEv.m_eventId, "ev_other_");
    }
    // A plain good has no pictures to load.
    EXPECT_NE(Cart()->FindChild("CartObject2/PrefabPlace")->Child(0)->GetComponent<LarkmoorCartItem>(),
              nullptr);
}

TEST_F(CartLoad, AnEmptyCartShowsNothing) {
    run = std::make_unique<GameRun>();
    run->Enter("cart");
    // Zero children means that the template is gone as well, even with no goods to build from it.
    EXPECT_EQ(Cart()->ChildCount(), 0u);
}

TEST(CartSpread, TheGridTakesTheLargestCellsThatHoldTheGoodsNeverSmallerThanATouch) {
    struct Case {
        const char* what;
        Platform::Vec2 area;
        size_t count;
        float minSide;
        size_t columns, rows;
    };
    // With sides of at least 56, an area of 240 x 170 has room for 4 columns and 3 rows, hence the
    // limit of twelve. Five goods would also fit as 2 by 3, but those cells are 120 x 56.7, while
    // 3 by 2 gives 80 x 85 with a larger short side. No goods, or an area below the minimum, still
    // gives one cell.
    const Case cases[] = {
        {"one good has the whole area", {240, 170}, 1, 56, 1, 1},
        {"four in two rows of two", {240, 170}, 4, 56, 2, 2},
        {"five in two rows of three", {240, 170}, 5, 56, 3, 2},
        {"twelve fill four by three", {240, 170}, 12, 56, 4, 3},
        {"thirteen: the grid holds twelve", {240, 170}, 13, 56, 4, 3},
        {"forty-five: still twelve", {240, 170}, 45, 56, 4, 3},
        {"a tall area stacks", {100, 400}, 3, 90, 1, 3},
        {"an area smaller than a touch holds one", {50, 50}, 3, 90, 1, 1},
        {"an empty cart", {240, 170}, 0, 56, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CartGrid grid = LarkmoorCartItemLoad::PlanGrid(c.area, c.count, c.minSide);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_FLOAT_EQ(grid.cell.x, c.area.x / static_cast<float>(c.columns));
        EXPECT_FLOAT_EQ(grid.cell.y, c.area.y / static_cast<float>(c.rows));
    }
}

TEST(CartSpread, AGoodShrinksToItsCellKeepingItsShapeAndIsNeverThinnerThanATouch) {
    struct Case {
        const char* what;
        Platform::Vec2 size, cell;
        Platform::Vec2 fitted;
    };
    const float min = 56;
    // The expected sizes follow from fitting into 92% of the cell, raising each side to the
    // minimum and capping it at the cell. For 200 x 120 in 120 x 85 the width limit is 110.4, a
    // scale of 0.552, so the height is 66.24. For 72 x 72 in 60 x 57 the fit is 52.44, which is
    // raised to 56.
    const Case cases[] = {
        {"room to spare: as it is", {72, 72}, {80, 85}, {72, 72}},
        {"a tight cell: shrunk, then widened to the touch", {72, 72}, {60, 57}, {56, 56}},
        {"a flat slice: as wide, as tall as a touch", {72, 18}, {120, 85}, {72, 56}},
        {"a wide good: shrunk by its width", {200, 120}, {120, 85}, {110.4f, 66.24f}},
        {"never larger than its cell", {72, 72}, {50, 50}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Platform::Vec2 fitted = LarkmoorCartItemLoad::FitSize(c.size, c.cell, min);
        EXPECT_NEAR(fitted.x, c.fitted.x, 1e-3);
        EXPECT_NEAR(fitted.y, c.fitted.y, 1e-3);
    }
}

TEST_F(CartLoad, SpreadGoodsFillRowsFromTheBottomEachInsideItsOwnCell) {
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    const Platform::Vec2 area(240, 170), good(50, 40);
    const CartGrid grid{3, 2, {80, 85}};
    // Five goods: three on the bottom row, two centred above them.
    struct Case {
        size_t slot;
        float x, y;
    };
    // The area is centred on zero, so the bottom row stands at -170 / 2 = -85 and the next one 85
    // higher at 0. Two goods in a row for three are centred at -40 and 40.
    const Case cases[] = {{0, -80, -85}, {1, 0, -85}, {2, 80, -85}, {3, -40, 0}, {4, 40, 0}};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        Platform::Random random = Talvero::MathExtensions::GetRandom();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.slot);
            const Platform::Vec2 at = LarkmoorCartItemLoad::SpreadPos(grid, area, c.slot, 5, good, random);
            // A good 50 wide in a cell of 80 may move 15 to either side before it leaves the cell.
            EXPECT_NEAR(at.x, c.x, (80 - 50) / 2.0f + 1e-3);
            EXPECT_GE(at.y, c.y);
            EXPECT_LE(at.y, c.y + LarkmoorCartItemLoad::kSpreadLift);
        }
    }
}

TEST_F(CartLoad, RandomSpotsStayInsideTheCart) {
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    Platform::SceneObject* area = Platform::SceneObject::Create("Area");
    area->Rect().SetSizeDelta({800, 400});
    Platform::SceneObject* good = Platform::SceneObject::Create("Good", area);
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        // The size is set again in each round, because the end of the round before left the good
        // 801 wide.
        good->Rect().SetSizeDelta({200, 100});
        LarkmoorCartItemLoad::RandomPos(good->Rect(), area->Rect());
        Platform::Vec2 p = good->Rect().AnchoredPosition();
        // x = ±(a - 100) with a in [0, 400); y in (-200, 200).
        EXPECT_GE(p.x, -299);
        // The largest whole number below 400 is 399, and taking off half the good's width of 100
        // leaves 299.
        EXPECT_LE(p.x, 299);
        EXPECT_GT(p.y, -200);
        EXPECT_LT(p.y, 200);
        EXPECT_EQ(p.x, std::floor(p.x));

        // One unit wider than the area, the good has no room to move sideways and must be centred.
        good->Rect().SetSizeDelta({801, 100});
        LarkmoorCartItemLoad::RandomPos(good->Rect(), area->Rect());
        EXPECT_EQ(good->Rect().AnchoredPosition().x, 0);
    }
}
