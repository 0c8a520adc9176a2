/*
 * Drives the vegetable scale through its cycle and checks the events, sounds, button pictures and
 * hints at each step. A bag is announced with ev_show_bag, ev_deal fills the four buttons, the
 * right button brings ev_correct and the printing, and ev_stamped closes the bag and announces the
 * next one or ev_done. The number at the end of these events belongs to the bag, not to its place
 * in the list. The journal is not emptied on entering, so the first announcement can be checked
 * too.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/TalEngine.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "game/stations/VegeWeightController.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/UiRect.h"
#include "stations_support.h"

using namespace Larkmoor;
using namespace StationsTest;

namespace {

struct Scale : ::testing::Test {
    App app;

    // Lists the vegetables of the scale's aisle, then enters the scale.
    void Enter(const std::vector<std::string>& listed) {
        LarkmoorSystem* system = Talvero::TalEngine::Instance()->GetSystem<LarkmoorSystem>();
        LarkmoorAisle* aisle = system->GetAisleData("vege");
        ASSERT_NE(aisle, nullptr);
        for (const std::string& name : listed)
            for (const Item& item : aisle->m_items[0].item)
                if (item.name == name) app.Persister().AddItemList("vege", item, name);
        app.Enter("vege");
    }
    VegeWeightController& Controller() { return *app.Get<VegeWeightController>("Scale"); }
    Platform::Image& Button(int i) {
        return *app.Get<Platform::Image>("Buttons/Button" + std::to_string(i + 1));
    }
    // A button without a picture gives an empty name, so two such buttons would count as one in
    // the set of shown vegetables.
    std::string ButtonVegetable(int i) {
        Platform::Sprite* s = Button(i).GetSprite();
        return s ? s->Path() : "";
    }
    // CorrectButton() counts from 0 and the events from 1: index 2 is answered with ev_button_3.
    void PressRight() { app.Send("ev_button_" + std::to_string(Controller().CorrectButton() + 1)); }
};

TEST_F(Scale, BagsComeInListOrderThenTheScaleIsDone) {
    Enter({"pea", "leek"});
    EXPECT_TRUE(app.Find("Bags/pea")->ActiveSelf());
    EXPECT_TRUE(app.Find("Bags/leek")->ActiveSelf());
    EXPECT_FALSE(app.Find("Bags/carrot")->ActiveSelf()) << "unlisted bags keep their scene state";
    EXPECT_EQ(Controller().ActiveBags().size(), 2u);
    // Pea is first in the list but its bag has number 4; leek follows with number 2.
    EXPECT_EQ(StationsTest::Heard(), (std::vector<std::string>{"ev_show_bag4"}));

    app.Send("ev_deal");
    PressRight();
    EXPECT_EQ(HeardCount("ev_correct4"), 1);
    // The sounds are looked up after a frame has run, not straight after the event.
    app.Frames(1);
    EXPECT_TRUE(app.IsSoundPlaying("list_checked"));
    EXPECT_TRUE(app.IsSoundPlaying("print"));
    app.Send("ev_stamped");
    EXPECT_EQ(HeardCount("ev_stamp_done4"), 1);
    EXPECT_EQ(HeardCount("ev_show_bag2"), 1);
    EXPECT_EQ(HeardCount("ev_done"), 0);

    app.Send("ev_deal");
    PressRight();
    app.Send("ev_stamped");
    // The sent event is journaled before the scale's answers to it. After the last bag ev_done
    // takes the place of another ev_show_bag.
    const std::vector<std::string> tail(StationsTest::Heard().end() - 3, StationsTest::Heard().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ev_stamped", "ev_stamp_done2", "ev_done"}));
    // A stamp reported after the last bag announces nothing more.
    app.Send("ev_stamped");
    EXPECT_EQ(HeardCount("ev_done"), 1);
}

TEST_F(Scale, AnEmptyListIsDoneAtTheFirstFrame) {
    Enter({});
    EXPECT_EQ(StationsTest::Heard(), (std::vector<std::string>{"ev_done"}));
}

TEST_F(Scale, EveryButtonShowsADifferentVegetableAndOneTheBagsAtItsSize) {
    Enter({"onion"});
    // Dealing again without an answer is allowed and keeps the same bag. Many deals are tried
    // because the right button can change from one to the next.
    for (int deal = 0; deal < 30; ++deal) {
        SCOPED_TRACE(deal);
        app.Send("ev_deal");
        std::set<std::string> shown;
        for (int b = 0; b < 4; ++b)
            shown.insert(ButtonVegetable(b));
        // Four different pictures, one of them the onion on the right button, mean that no wrong
        // button shows the onion.
        EXPECT_EQ(shown.size(), 4u);
        EXPECT_EQ(ButtonVegetable(Controller().CorrectButton()), "veg/onion");
    }
    // The onion picture is 50 x 50 pixels: the button shows 30 % of it, fully opaque.
    Platform::Image& right = Button(Controller().CorrectButton());
    // 50 pixels x 0.3 = 15 on each side; the tolerance allows for float rounding.
    EXPECT_NEAR(right.Owner()->Rect().SizeDelta().x, 15, 1e-4);
    EXPECT_NEAR(right.Owner()->Rect().SizeDelta().y, 15, 1e-4);
    EXPECT_EQ(right.GetColor().a, 1.0f);
}

TEST_F(Scale, OnlyTheRightButtonNumberIsARightAnswer) {
    Enter({"carrot"});
    app.Send("ev_deal");
    const int right = Controller().CorrectButton() + 1;
    for (int pressed = 1; pressed <= 4; ++pressed) {
        if (pressed == right) continue;
        app.Send("ev_button_" + std::to_string(pressed));
    }
    // An ending that is not a number must be taken as no right answer. None of the wrong presses
    // uses up the deal, as the right button still works below.
    app.Send("ev_button_x");
    EXPECT_EQ(HeardCount("ev_correct1"), 0);
    app.Frames(1);
    EXPECT_TRUE(app.IsSoundPlaying("list_wrong"));
    EXPECT_FALSE(app.IsSoundPlaying("print"));
    app.Send("ev_button_" + std::to_string(right));
    EXPECT_EQ(HeardCount("ev_correct1"), 1);
}

TEST_F(Scale, ABagNamedAfterNoVegetableIsLoggedByName) {
    Enter({"bean"});
    // Turnip is not on the list here and is logged all the same. The quotes around bean limit the
    // next check to the name as a whole.
    EXPECT_TRUE(app.log.Contains("turnip"));
    EXPECT_FALSE(app.log.Contains("'bean'"));
    EXPECT_EQ(HeardCount("ev_show_bag5"), 1);
}

TEST_F(Scale, TheHintTapsTheRightButtonWhileTheButtonsWaitForAnAnswer) {
    Enter({"pea", "leek"});
    // The guess at (1, 1) lies on no expected button, so a hint that merely passed it on would
    // fail.
    auto hint = [&] { return Controller().NextHintStep("pea", HintStep::Tap({1, 1})); };
    auto rightButton = [&] {
        return HintStep::Tap(Button(Controller().CorrectButton()).Owner()->Rect().WorldPosition());
    };
    EXPECT_TRUE(hint().IsNone()) << "the bag is still coming";
    app.Send("ev_deal");
    EXPECT_EQ(hint(), rightButton());
    // Picks the button after the right one, going round: index 3 gives (3 + 1) % 4 + 1 = 1, and
    // index 0 gives 2.
    app.Send("ev_button_" + std::to_string((Controller().CorrectButton() + 1) % 4 + 1));
    EXPECT_EQ(hint(), rightButton()) << "a wrong answer changes nothing";
    PressRight();
    EXPECT_TRUE(hint().IsNone()) << "the label is printing";
    app.Send("ev_stamped");
    EXPECT_TRUE(hint().IsNone()) << "the next bag is coming";
    // The hint is still asked for pea although leek is now on the scale, so the tap follows the
    // current deal and not the name given.
    for (int deal = 0; deal < 8; ++deal) {
        app.Send("ev_deal");
        EXPECT_EQ(hint(), rightButton());
    }
}

} // namespace
