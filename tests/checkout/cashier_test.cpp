/*
 * Plays the cashier scene frame by frame on a saved cart and checks belt, scanner, prices and
 * tags. The fixture saves three visible goods in a fresh folder, then enters the scene. Belt tests
 * put a good at a chosen x, send ev_drop_ with its index, step frames until it reaches the scanner
 * at -60, then send ev_scan_done, which prices it and starts the belt again. That event is sent by
 * hand, so the test decides how long the belt stands still.
 */
#include <gtest/gtest.h>

#include "checkout_support.h"
#include "game/LarkmoorPersister.h"
#include "game/stations/CashierController.h"
#include "game/stations/Utils.h"
#include "platform/Graphics.h"
#include "platform/UiRect.h"

using namespace Larkmoor;
using namespace CheckoutTest;

namespace {

CartItemData Box() {
    return CartItemData{"box", {}};
}

struct Cashier : ::testing::Test {
    TempFolder data;
    // Built from data.path, so data has to be declared first; the app then also ends before its
    // folder is removed.
    App app{data.path};

    void SetUp() override {
        // Two aisles shown in the cart and the lobby's list, which is not.
        app.Persister().AddCartItem("fruit", {Box(), Box()}, false);
        app.Persister().AddCartItem("lobby", {Box()}, true);
        app.Persister().AddCartItem("dairy", {Box()}, false);
        // A total above 0, so that the 0 read after entering shows a reset. All of this is saved
        // before Enter, since the scene builds its goods from it.
        app.Persister().SetTotalPrice(5000);
        app.Enter("cashier");
    }
    CashierController& Counter() { return *app.Get<CashierController>("Counter"); }
    const CashierItem& Item(size_t i) { return Counter().CartItems().at(i); }
    float X(size_t i) { return Item(i).cartItem->AnchoredPosition().x; }
    void PlaceAt(size_t i, float x) { Item(i).cartItem->SetAnchoredPosition({x, 0}); }
    bool BeltMoving() { return app.Get<EndlessTween>("Belt")->m_playing; }
    std::string Screen() { return app.Get<Platform::Text>("Screen")->GetText(); }
};

TEST_F(Cashier, TakesTheRebuiltGoodsInOrderStartsAtZeroAndRunsTheBelt) {
    ASSERT_EQ(Counter().CartItems().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(i).cartItem->Owner()->Name(), "CartObject" + std::to_string(i));
        EXPECT_FALSE(Item(i).isPlaced || Item(i).isScanned || Item(i).isDone);
    }
    EXPECT_EQ(app.Persister().GetTotalPrice(), 0);
    EXPECT_TRUE(BeltMoving());
    EXPECT_FALSE(Counter().IsBeltStopped());
}

TEST_F(Cashier, PricesAddUpToTheTotalShownAndKept) {
    Counter().AddPrice(150);
    Counter().AddPrice(999);
    Counter().AddPrice(100);
    EXPECT_EQ(Screen(), "12.49");
    EXPECT_EQ(app.Persister().GetTotalPrice(), 1249);
}

TEST_F(Cashier, AGoodStopsAtTheScannerWhileTheRestOfThePassStillMoves) {
    // At 31.25 units a frame good 0 goes 2.5, -28.75, -60 and lands exactly on the scanner, while
    // good 1 is at 37.5 after the same two frames. These values are exact in a float, so EXPECT_EQ
    // can compare them.
    PlaceAt(0, 2.5f);
    PlaceAt(1, 100);
    PlaceAt(2, 0);
    app.Send("ev_drop_0");
    app.Send("ev_drop_1");
    EXPECT_TRUE(Item(0).isPlaced && Item(1).isPlaced);
    EXPECT_FALSE(Item(2).isPlaced);

    app.Frames(1);
    EXPECT_EQ(X(0), -28.75f);
    EXPECT_EQ(X(1), 68.75f);
    EXPECT_EQ(HeardCount("ev_scan"), 0);
    // Exactly at the scanner counts as reaching it.
    app.Frames(1);
    EXPECT_EQ(X(0), -60.0f);
    EXPECT_TRUE(Item(0).isScanned);
    EXPECT_EQ(HeardCount("ev_scan"), 1);
    EXPECT_EQ(X(1), 37.5f);
    EXPECT_FALSE(BeltMoving());

    app.Frames(3);
    EXPECT_EQ(X(0), -60.0f);
    EXPECT_EQ(X(1), 37.5f);
    EXPECT_EQ(X(2), 0.0f);

    app.Send("ev_scan_done");
    // The price is not fixed, so only its range is checked: 100 to 999.
    int price = app.Persister().GetTotalPrice();
    EXPECT_GE(price, 100);
    EXPECT_LT(price, 1000);
    EXPECT_EQ(Screen(), Utils::IntToCurrency(price));
    EXPECT_TRUE(BeltMoving());
    EXPECT_EQ(Counter().TotalScanned(), 1);

    // The second good overshoots and is put back at the scanner; the first rides on.
    app.Frames(4);
    // Four frames are 125 units: good 1 would go from 37.5 to -87.5 and is set back to -60, while
    // good 0 goes from -60 to -185.
    EXPECT_EQ(X(1), -60.0f);
    EXPECT_EQ(X(0), -185.0f);
    EXPECT_EQ(HeardCount("ev_scan"), 2);
}

TEST_F(Cashier, EveryGoodScannedAnnouncesTheEndAndGoodsLeaveTheBelt) {
    for (size_t i = 0; i < 3; ++i) {
        PlaceAt(i, 0);
        app.Send("ev_drop_" + std::to_string(i));
        // From 0, two frames lead to -62.5, just past the scanner.
        app.Frames(2);
        ASSERT_TRUE(Item(i).isScanned) << i;
        EXPECT_EQ(HeardCount("ev_all_scanned"), 0);
        app.Send("ev_scan_done");
    }
    EXPECT_EQ(HeardCount("ev_all_scanned"), 1);
    EXPECT_EQ(Counter().TotalScanned(), 3);
    int total = app.Persister().GetTotalPrice();
    EXPECT_GE(total, 300);
    EXPECT_LT(total, 3000);

    // 40 frames are 1250 units; the last good needs 31 of them to get from -60 beyond -1000.
    app.Frames(40);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Item(i).isDone) << i;
        EXPECT_LE(X(i), -1000.0f);
    }
    float x = X(2);
    app.Frames(5);
    EXPECT_EQ(X(2), x);
}

TEST_F(Cashier, EachScannedGoodCarriesATagWithItsOwnPrice) {
    ASSERT_NE(app.Find("Tag"), nullptr);
    EXPECT_FALSE(app.Find("Tag")->ActiveSelf()) << "the tag itself stays hidden";
    int before = 0;
    for (size_t i = 0; i < 2; ++i) {
        PlaceAt(i, 0);
        app.Send("ev_drop_" + std::to_string(i));
        app.Frames(2);
        ASSERT_TRUE(Item(i).isScanned) << i;
        EXPECT_EQ(Item(i).cartItem->Owner()->FindChild("Tag"), nullptr) << "no tag before the scan";
        app.Send("ev_scan_done");
        Platform::SceneObject* tag = Item(i).cartItem->Owner()->FindChild("Tag");
        ASSERT_NE(tag, nullptr) << i;
        EXPECT_TRUE(tag->ActiveSelf());
        // The total grows by one price a scan, so the difference from the total before is this
        // good's own price.
        const int price = app.Persister().GetTotalPrice() - before;
        before = app.Persister().GetTotalPrice();
        EXPECT_EQ(tag->FindChild("Price")->GetComponent<Platform::Text>()->GetText(), Utils::IntToCurrency(price));
        EXPECT_EQ(tag->Rect().AnchoredPosition(), Platform::Vec2(0, 90));
    }
    // A scan reported with no good at the scanner tags nothing.
    app.Send("ev_scan_done");
    EXPECT_EQ(Item(2).cartItem->Owner()->FindChild("Tag"), nullptr);
}

TEST_F(Cashier, DropsOfGoodsThatAreNotOnTheBeltAreLoggedAndChangeNothing) {
    // An index past the three goods, a negative one, a letter and no index. The log is cleared on
    // each pass, so one event's line cannot pass for another's.
    for (const char* ev : {"ev_drop_7", "ev_drop_-1", "ev_drop_x", "ev_drop_"}) {
        app.log.Clear();
        app.Send(ev);
        EXPECT_TRUE(app.log.Contains("not on the belt")) << ev;
    }
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Item(i).isPlaced);
}

TEST_F(Cashier, AGoodPutOnTheBeltLetsTheLatestWaitingGoodInAtItsPlace) {
    // Goods 0 and 1 wait hidden, as in a cart with more goods than it holds.
    auto shown = [&](size_t i) { return Item(i).cartItem->Owner()->ActiveSelf(); };
    Item(0).cartItem->Owner()->SetActive(false);
    Item(1).cartItem->Owner()->SetActive(false);
    // Read before good 2 is moved: the place it leaves is where the next waiting good has to
    // appear.
    const Platform::Vec2 home = Item(2).cartItem->AnchoredPosition();
    PlaceAt(2, 300);
    app.Send("ev_drop_2");
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(Item(1).cartItem->AnchoredPosition(), home);
    // The highest waiting index goes first, so good 0 stays hidden until good 1 is itself put
    // down.
    EXPECT_FALSE(shown(0));
    app.Send("ev_drop_2");
    EXPECT_FALSE(shown(0)) << "the same good put down twice makes room once";
    PlaceAt(1, 300);
    app.Send("ev_drop_1");
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(Item(0).cartItem->AnchoredPosition(), home);
}

} // namespace

