/*
 * Follows goods from the aisle to the cart and checks both ends. CartSave sends events into the
 * aisle scene, where they build up goods, and reads back what a save put into the persister.
 * CartLoad works the other way: it fills the persister first, then enters the cart scene, which
 * builds one object for each good it can show. The last two tests call the placement functions
 * directly on bare rectangles, under many seeds, because positions are partly random. The data
 * folder must be set before a GameRun is made, since its constructor already starts the engine.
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

// Flattens goods into one string so that a single comparison covers kinds, pictures and order: two
// goods give "single[milk,cream] single[milk] ", with a space after each. A null record gives
// "none" while an empty one gives "", so the two cannot be mistaken for each other.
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

// Members are destroyed in reverse order, so the run ends before its temporary folder goes.
struct CartSave : ::testing::Test {
    TempFolder data{"cartsave"};
    std::unique_ptr<GameRun> run;
    EventLog* hand = nullptr;
    LarkmoorCartItemSave* save = nullptr;

    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
        run->Enter("aisle");
        hand = run->Get<EventLog>("Canvas/Main/Hand");
        save = run->Get<LarkmoorCartItemSave>("Canvas/Main/Shop");
    }
    void Send(const std::string& ev) { hand->Send("hand", ev); }
    // Reads the persister, not the component, so goods appear here only once a save event has been
    // handled.
    std::string Saved() { return Describe(run->Persister().GetCartItems("dairy")); }
};

} // namespace

TEST_F(CartSave, PicturesMakeGoodsThatASaveWrites) {
    EXPECT_EQ(save->AisleName(), "dairy");
    EXPECT_FALSE(save->ListOnly());

    // The first picture opens a good, which NewItem() returns until it is closed. Here the cream
    // closes it; further down "ev_create" closes one that holds the milk alone.
    Send("ev_add_milk");
    ASSERT_NE(save->NewItem(), nullptr);
    Send("ev_add_cream"); // closes the good
    EXPECT_EQ(save->NewItem(), nullptr);
    Send("ev_create"); // nothing being put together: records nothing
    Send("ev_add_milk");
    Send("ev_create");
    EXPECT_EQ(Describe(&save->CartItems()), "single[milk,cream] single[milk] ");
    // Both goods are finished but still held by the component. The aisle has no record yet, so the
    // persister returns null and not an empty list.
    EXPECT_EQ(Saved(), "none");

    Send("ev_save");
    EXPECT_EQ(Saved(), "single[milk,cream] single[milk] ");
    EXPECT_FALSE(run->Persister().GetFinishedAisle("dairy")->m_listOnlyItem);
}

TEST_F(CartSave, AFurtherSaveAddsOnlyWhatCameAfterTheFirst) {
    Send("ev_add_milk");
    Send("ev_create");
    Send("ev_save");
    // Nothing was added since the previous save, so this one must not write the milk a second
    // time.
    Send("ev_save");
    EXPECT_EQ(Saved(), "single[milk] ");

    // A good still being put together at the save goes into the next record.
    Send("ev_add_milk");
    // The milk is still open here, so this save records nothing new and must leave the open good
    // alone. The cream then completes that same good, and the next save appends it as
    // single[milk,cream].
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
    // Set to false first, so that the true read below can only come from the clear event.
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
    // The seed override is static and outlives the test, so it is cleared to keep later tests from
    // drawing with it.
    void TearDown() override { Platform::Random::SetSeedOverride(std::nullopt); }

    // Stores the goods before entering the cart scene, which builds its objects from the
    // persister. The milk under "aisle" is stored as list-only and must not turn up among them.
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

    // Pictures are halved, then shrunk in proportion if still wider than 200. Milk goes from 600 x
    // 300 to 300 x 150 and on to 200 x 100; butter goes from 300 x 100 to 150 x 50 and stays
    // there.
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
        // The second good has two pictures, butter and cream, and shows the first of them.
        EXPECT_EQ(single->m_image->GetSprite()->Path(),
                  std::string("cartitems/") + (c.w == 200 ? "milk" : "butter"));
        EXPECT_FLOAT_EQ(single->m_image->Rect().Width(), c.w);
        EXPECT_FLOAT_EQ(single->m_image->Rect().Height(), c.h);
        EXPECT_FLOAT_EQ(good->Rect().Width(), c.w);
        EXPECT_FLOAT_EQ(good->Rect().Height(), c.h);
        // With the pivot at the middle of the bottom edge, a good's position is the point it
        // stands on.
        EXPECT_EQ(good->Rect().Pivot(), Platform::Vec2(0.5f, 0));
        EXPECT_EQ(shown->Rect().AnchoredPosition(), Platform::Vec2(0, 0));
    }
    // Each good's done-tween event is its own.
    for (int i = 0; i < 3; ++i) {
        auto* av = Cart()
                       ->FindChild("CartObject" + std::to_string(i) + "/Shine")
                       ->GetComponent<Talvero::PtdAudioVisual>();
        // The good's index is appended to the first event's id only; the second keeps the id
        // "ev_other_" for every good.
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
    // Zero children also means that the template object is gone, although no good was built from
    // it.
    EXPECT_EQ(Cart()->ChildCount(), 0u);
}

TEST_F(CartLoad, SpreadGoodsLieSideBySideInRowsFromTheBottom) {
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    Platform::SceneObject* area = Platform::SceneObject::Create("Area");
    area->Rect().SetSizeDelta({250, 100});
    Platform::SceneObject* good = Platform::SceneObject::Create("Good", area);
    good->Rect().SetSizeDelta({72, 72});
    good->Rect().SetPivot({0.5f, 0});
    // Three fit a row of 250: steps of 250 / 3 around the middle, the last row centred; each
    // nudged by at most half the room between two (so never onto the next) and a little up.
    struct Case {
        size_t index, count;
        float x, y;
    };
    const float step = 250.0f / 3;
    const float room = (step - 72) / 2;
    // Positions count from the middle of the area, so its bottom is -100 / 2 = -50 and each row
    // adds the good's height of 72: 22, then 94. For index 4 of 5, the first row takes 0 to 2 and
    // the second holds 3 and 4, centred half a step to either side, hence step / 2 and 22.
    const Case cases[] = {{0, 1, 0, -50},         {0, 2, -step / 2, -50}, {1, 2, step / 2, -50},
                          {0, 4, -step, -50},     {2, 4, step, -50},      {3, 4, 0, 22},
                          {4, 5, step / 2, 22},   {6, 7, 0, 94}};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
            LarkmoorCartItemLoad::SpreadPos(good->Rect(), area->Rect(), c.index, c.count);
            EXPECT_NEAR(good->Rect().AnchoredPosition().x, c.x, room + 1e-3);
            EXPECT_GE(good->Rect().AnchoredPosition().y, c.y);
            EXPECT_LE(good->Rect().AnchoredPosition().y, c.y + LarkmoorCartItemLoad::kSpreadLift);
        }
        // Fourteen would need five rows of three: four rows of four instead, the last of two.
        LarkmoorCartItemLoad::SpreadPos(good->Rect(), area->Rect(), 13, 14);
        // Rows that narrow leave no room to nudge.
        EXPECT_NEAR(good->Rect().AnchoredPosition().x, 250.0f / 8, 1e-3);
        // With four to a row, index 13 is in the fourth row, three heights above the bottom: -50 +
        // 216 = 166. That row holds 12 and 13, set 62.5 apart around the middle, which gives 31.25
        // for x.
        EXPECT_GE(good->Rect().AnchoredPosition().y, -50 + 3 * 72);
        // A good wider than the area gets a row of its own, in the middle.
        good->Rect().SetSizeDelta({300, 72});
        LarkmoorCartItemLoad::SpreadPos(good->Rect(), area->Rect(), 1, 2);
        EXPECT_EQ(good->Rect().AnchoredPosition().x, 0);
        // One good to a row puts index 1 on the second row: -50 + 72 = 22.
        EXPECT_GE(good->Rect().AnchoredPosition().y, 22);
        // Back to the normal size, since the next seed runs the table with the same object.
        good->Rect().SetSizeDelta({72, 72});
    }
}

TEST_F(CartLoad, RandomSpotsStayInsideTheCart) {
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
    Platform::SceneObject* area = Platform::SceneObject::Create("Area");
    area->Rect().SetSizeDelta({800, 400});
    Platform::SceneObject* good = Platform::SceneObject::Create("Good", area);
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Platform::Random::SetSeedOverride(seed);
        // Set again for each seed, because the end of the loop leaves the good 801 wide.
        good->Rect().SetSizeDelta({200, 100});
        LarkmoorCartItemLoad::RandomPos(good->Rect(), area->Rect());
        Platform::Vec2 p = good->Rect().AnchoredPosition();
        // x = ±(a - 100) with a in [0, 400); y in (-200, 200).
        EXPECT_GE(p.x, -299);
        EXPECT_LE(p.x, 299);
        EXPECT_GT(p.y, -200);
        EXPECT_LT(p.y, 200);
        // The horizontal position is drawn in whole units.
        EXPECT_EQ(p.x, std::floor(p.x));

        // One unit wider than the area leaves no room to draw from, so the good is centred.
        good->Rect().SetSizeDelta({801, 100});
        LarkmoorCartItemLoad::RandomPos(good->Rect(), area->Rect());
        EXPECT_EQ(good->Rect().AnchoredPosition().x, 0);
    }
}
