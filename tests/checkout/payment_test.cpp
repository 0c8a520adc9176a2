/*
 * Plays the payment counter from the price left by the cashier to the last piece of change.
 * Entering the scene already lays out both the notes to pay with and the change for them;
 * `ev_pay_` events then lower the price, and `ev_change_taken` events count the change pieces
 * down. The tests compare the two signs, the active pieces in each area and the heard events. The
 * price has to be set before the scene is entered. Other tests cover the saved progress and the
 * random placing of pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "checkout_support.h"
#include "game/LarkmoorPersister.h"
#include "game/stations/CashierController.h"
#include "game/stations/MoneyGenerator.h"
#include "game/stations/PaymentController.h"
#include "platform/Graphics.h"
#include "platform/UiRect.h"

using namespace Larkmoor;
using namespace CheckoutTest;

namespace {

// Template names in the wallet with their values in cents.
const std::map<std::string, int> kPayValues = {{"Note50", 5000}, {"Note20", 2000}, {"Note10", 1000},
                                               {"Note5", 500},   {"Coin100", 100}, {"Coin10", 10},
                                               {"Coin1", 1}};
// Used to add up the change from the names of the shown pieces, so each name must match its
// template without the piece number.
const std::map<std::string, int> kChangeValues = {{"Bill20", 2000}, {"Bill10", 1000}, {"Bill5", 500},
                                                  {"Coin100", 100}, {"Coin25", 25},   {"Coin10", 10},
                                                  {"Coin5", 5},     {"Coin1", 1}};

struct Payment : ::testing::Test {
    TempFolder data;
    // Held by pointer so that a test can end this run and start another on the same folder.
    std::unique_ptr<App> app = std::make_unique<App>(data.path);

    PaymentController& Counter() { return *app->Get<PaymentController>("Counter"); }
    MoneyGenerator& Money() { return *app->rt->FindObject("Canvas/Money")->GetComponent<MoneyGenerator>(); }
    std::string ToPay() { return app->Get<Platform::Text>("ToPay")->GetText(); }
    std::string Change() { return app->Get<Platform::Text>("Change")->GetText(); }
    // The active children of an area, by name.
    std::vector<std::string> Shown(const std::string& area) {
        // Names come in sibling order, which the expected lists rely on. The area has to exist.
        std::vector<std::string> names;
        Platform::SceneObject* a = app->Find(area);
        for (size_t i = 0; i < a->ChildCount(); ++i)
            if (a->Child(i)->ActiveSelf()) names.push_back(a->Child(i)->Name());
        return names;
    }
    // Goods priced 1.50, 9.99 and 1.00 at the cashier, then the payment counter.
    void ShopFor1249() {
        // Prices are added directly because a scan picks a price the test cannot foresee. Entering
        // the cashier resets the total, so they are added after it: 150 + 999 + 100 = 1249.
        app->Persister().AddCartItem("fruit", {CartItemData{"box", {}}}, false);
        app->Enter("cashier");
        auto* cashier = app->Get<CashierController>("Counter");
        cashier->AddPrice(150);
        cashier->AddPrice(999);
        cashier->AddPrice(100);
        app->Enter("payment");
    }
};

TEST_F(Payment, PaysTwelveFortyNineWithTwoTenNotesAndShowsTheChange) {
    ShopFor1249();
    EXPECT_EQ(ToPay(), "12.49");
    EXPECT_EQ(Shown("Wallet"), (std::vector<std::string>{"Note10_0", "Note10_1"}));
    // The first piece is the template itself, the second a copy beside it.
    Platform::SceneObject* first = app->Find("Wallet/Note10_0");
    Platform::SceneObject* copy = app->Find("Wallet/Note10_1");
    ASSERT_TRUE(first && copy);
    // The template keeps its place among its siblings when it becomes the first piece.
    EXPECT_EQ(first->SiblingIndex(), 2);
    for (Platform::SceneObject* note : {first, copy}) {
        Platform::Vec2 p = note->Rect().AnchoredPosition();
        EXPECT_LT(std::fabs(p.x - 200), 20.0f);
        EXPECT_LT(std::fabs(p.y - 50), 20.0f);
        EXPECT_EQ(note->Rect().LocalScale(), Platform::Vec3(1, 1, 1));
    }
    // Unused kinds stay hidden templates.
    EXPECT_FALSE(app->Find("Wallet/Note50")->ActiveSelf());

    // The number at the end of the event is the amount in cents: 1249 - 1000 leaves 249.
    app->Send("ev_pay_1000");
    EXPECT_EQ(ToPay(), "2.49");
    EXPECT_EQ(HeardCount("ev_all_taken_change"), 0);
    app->Send("ev_pay_1000");
    // 249 - 1000 = -751. A price below zero is money owed back, so the sign shows it without the
    // minus, and the event for payment with change is raised instead of the one for an exact
    // payment.
    EXPECT_EQ(Counter().CurrentPrice(), -751);
    EXPECT_EQ(ToPay(), "");
    EXPECT_EQ(Change(), "Change\n\n7.51");
    EXPECT_EQ(HeardCount("ev_all_taken_change"), 1);
    EXPECT_EQ(HeardCount("ev_all_taken"), 0);
}

TEST_F(Payment, PayingTheExactAmountThanks) {
    app->Persister().SetTotalPrice(2000);
    app->Enter("payment");
    app->Send("ev_pay_2000");
    EXPECT_EQ(ToPay(), "");
    EXPECT_EQ(Change(), "Thanks");
    EXPECT_EQ(HeardCount("ev_all_taken"), 1);
}

TEST_F(Payment, TheChangeIsWhatTheNotesPayBeyondThePriceAndTakingEveryPieceFinishes) {
    ShopFor1249();
    // Two 10.00 notes for 12.49: 7.51 back, the amount the sign shows once both are paid.
    EXPECT_EQ(Money().ChangeAmount(), 751);
    // 751 = 500 + 2 x 100 + 2 x 25 + 1, which is six pieces. First pieces keep their template's
    // place, and further copies come at the end, after the tray.
    EXPECT_EQ(Shown("Bills"), (std::vector<std::string>{"Bill5_0"}));
    EXPECT_EQ(Shown("Coins"), (std::vector<std::string>{"Coin100_0", "Coin25_0", "Coin1_0", "Tray",
                                                        "Coin100_1", "Coin25_1"}));

    // Pieces of a kind with places lie on them in order, wrapping round when there are more
    // pieces than places; kinds without places stay near their template.
    const std::vector<std::pair<std::string, Platform::Vec2>> placed = {{"Coins/Coin25_0", {10, 40}},
                                                                        {"Coins/Coin25_1", {10, -40}},
                                                                        {"Coins/Coin100_0", {-300, 40}},
                                                                        {"Coins/Coin100_1", {-300, 40}}};
    // Coin100 has a single place, so its second piece lands on the first one; Coin25 has two
    // places and uses both.
    for (const auto& [path, at] : placed)
        EXPECT_EQ(app->Find(path)->Rect().AnchoredPosition(), at) << path;
    EXPECT_LT(std::fabs(app->Find("Coins/Coin1_0")->Rect().AnchoredPosition().x - 200), 20.0f);

    int sum = 0;
    // The name up to the underscore is the kind: Coin25_1 gives Coin25, worth 25. The tray is no
    // money and is left out.
    for (const std::string area : {"Bills", "Coins"})
        for (const std::string& name : Shown(area))
            if (name != "Tray") sum += kChangeValues.at(name.substr(0, name.find('_')));
    EXPECT_EQ(sum, 751);
    EXPECT_EQ(Counter().TotalChanges(), 6);

    app->Send("ev_pay_1000");
    app->Send("ev_pay_1000");
    EXPECT_EQ(Change(), "Change\n\n7.51");
    // Five of the six pieces, so the end must not be announced yet.
    for (int i = 1; i < 6; ++i)
        app->Send("ev_change_taken");
    EXPECT_EQ(HeardCount("ev_changes_done"), 0);
    app->Send("ev_change_taken");
    EXPECT_EQ(HeardCount("ev_changes_done"), 1);
    EXPECT_EQ(Change(), "Thanks!");
}

TEST_F(Payment, ExactNotesLeaveNoChange) {
    app->Persister().SetTotalPrice(3000);
    app->Enter("payment");
    // 3000 is one 20.00 and one 10.00 note, so nothing is left to give back. The tray stays
    // because it is not a piece.
    EXPECT_EQ(Money().ChangeAmount(), 0);
    EXPECT_TRUE(Shown("Bills").empty());
    EXPECT_EQ(Shown("Coins"), (std::vector<std::string>{"Tray"}));
    EXPECT_EQ(Counter().TotalChanges(), 0);
}

TEST_F(Payment, AnEmptyCartMakesNoPayMoneyAndThanksAtOnce) {
    // A price left over from an earlier game is reset by the cashier.
    app->Persister().SetTotalPrice(4200);
    app->Enter("cashier");
    EXPECT_TRUE(app->Get<CashierController>("Counter")->CartItems().empty());
    app->Enter("payment");
    EXPECT_TRUE(Shown("Wallet").empty());
    // No template was turned into a piece, so each still has its plain name without a number.
    for (const auto& [name, value] : kPayValues)
        EXPECT_NE(app->Find("Wallet/" + name), nullptr) << name;
    // A price of zero counts as paid as soon as the scene starts, without any pay event.
    EXPECT_EQ(HeardCount("ev_all_taken"), 1);
    EXPECT_EQ(ToPay(), "");
    EXPECT_EQ(Change(), "Thanks");
}

TEST_F(Payment, AFinishedGameRaisesTheProgressOnceAndSavesIt) {
    const std::string file = data.File("larkmoorsupermarket.txt");
    EXPECT_EQ(ReadText(file), R"({"m_progress":0})");
    app->Enter("payment");
    app->Send("ev_game_done");
    EXPECT_EQ(app->Persister().GetProgress(), 1);
    EXPECT_EQ(ReadText(file), R"({"m_progress":1})");
    // A repeated event within one visit does not count again; only entering the scene anew lets
    // the progress rise.
    app->Send("ev_game_done");
    EXPECT_EQ(app->Persister().GetProgress(), 1);

    // The next game.
    app->Enter("payment");
    app->Send("ev_game_done");
    EXPECT_EQ(ReadText(file), R"({"m_progress":2})");

    // The old run has to end first. Assigning directly would build the new app while the old one
    // still exists. The new run can know the progress only from the file.
    app.reset();
    app = std::make_unique<App>(data.path);
    EXPECT_EQ(app->Persister().GetProgress(), 2);
}

TEST_F(Payment, MoneyThatIsNotAnAmountIsLoggedAndChangesNothing) {
    app->Persister().SetTotalPrice(1500);
    app->Enter("payment");
    app->Send("ev_pay_ten");
    EXPECT_TRUE(app->log.Contains("not an amount"));
    EXPECT_EQ(Counter().CurrentPrice(), 1500);
    EXPECT_EQ(ToPay(), "15.00");
}

TEST_F(Payment, RandomPlacesStayWithinTwentyUnitsOnBothSides) {
    app->Enter("payment");
    // A value of exactly 100 sets neither flag, so both must come from real offsets; an offset to
    // one side only would pass the range checks but fail at the end.
    bool above = false, below = false;
    for (int i = 0; i < 200; ++i) {
        float p = Money().GetRandPos(100);
        EXPECT_GT(p, 80.0f);
        EXPECT_LT(p, 120.0f);
        above |= p > 100;
        below |= p < 100;
    }
    EXPECT_TRUE(above && below);
}

} // namespace
