#include <gtest/gtest.h>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorListContainer.h"
#include "game/LarkmoorListImage.h"
#include "game/IHintSteps.h"
#include "game/LarkmoorShop.h"
#include "game_support.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

using namespace Larkmoor;
using namespace GameTest;
using Strings = std::vector<std::string>;

namespace {

// The dairy aisle (two pieces per item) with a one-item list at progress 0.
struct Shop : ::testing::Test {
    TempFolder data{"shop"};
    std::unique_ptr<GameRun> run;
    EventLog* hand = nullptr;
    LarkmoorShop* shop = nullptr;
    LarkmoorList* list = nullptr;
    std::string item;

    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
        run->Enter("aisle");
        hand = run->Get<EventLog>("Canvas/Main/Hand");
        shop = run->Get<LarkmoorShop>("Canvas/Main/Shop");
        list = run->Get<LarkmoorList>("Canvas/Main/ListView");
        ASSERT_EQ(run->Persister().GetItemList("dairy")->size(), 1u);
        item = run->Persister().GetItemList("dairy")->front().name;
    }
    void Drop(const std::string& good) { hand->Send("hand", "ev_drop_" + good); }
    // What the shop said since the last call.
    Strings Answers() {
        Strings out;
        for (const auto& s : hand->m_heard)
            if (s.rfind("shop/", 0) == 0) out.push_back(s);
        hand->m_heard.clear();
        return out;
    }
    LarkmoorListContainer& Row() { return *list->Containers().at(0); }
    // A clip requested from the sound manager, playing or waiting for its delay.
    bool Asked(const std::string& clip) {
        auto* audio = run->Engine().GetSystem<Talvero::AudioSystem>();
        return audio->GetManager<Talvero::SfxManager>()->IsSoundInSources(clip);
    }
    Platform::SceneObject& HintHand() { return *run->Find("Canvas/Main/HintHand"); }
};

} // namespace

TEST_F(Shop, TwoPiecesPerItemRightRightThenCompleteAndNothingJudgedAfter) {
    Drop(item);
    EXPECT_EQ(Answers(), Strings{"shop/ev_check_right_" + item});
    EXPECT_EQ(Row().IndexImageDone(), 1);
    EXPECT_EQ(run->Persister().GetItemList("dairy")->size(), 1u);
    EXPECT_TRUE(shop->Done().empty());

    Drop(item);
    EXPECT_EQ(Answers(), Strings{"shop/ev_check_right_" + item});
    EXPECT_EQ(Row().IndexImageDone(), 2);
    EXPECT_TRUE(run->Persister().GetItemList("dairy")->empty());
    ASSERT_EQ(shop->Done().size(), 1u);
    EXPECT_EQ(shop->Done()[0].name, item);
    // The whole list still shows what was asked.
    EXPECT_EQ(run->Persister().GetLastItemList("dairy")->size(), 1u);

    // The list is done: a further piece, during the celebration or after it, is not judged.
    Drop(item);
    Drop("bread");
    EXPECT_EQ(Answers(), Strings{});
    EXPECT_TRUE(shop->IsListDone());
    EXPECT_EQ(run->Persister().GetCount("dairy", item), 2);
    EXPECT_EQ(Row().IndexImageDone(), 2);

    // Half a second after the last right piece, once; frames are 0.125 s.
    run->Frames(3);
    EXPECT_EQ(Answers(), Strings{});
    run->Frame();
    EXPECT_EQ(Answers(), Strings{"shop/ev_complete"});
    run->Frames(8);
    EXPECT_EQ(Answers(), Strings{});
    Drop(item);
    EXPECT_EQ(Answers(), Strings{});
}

TEST_F(Shop, ComingBackShowsThePiecesTakenOnAnEarlierVisit) {
    Drop(item);
    ASSERT_EQ(Answers(), Strings{"shop/ev_check_right_" + item});

    // Back in the aisle: the same list, its taken piece ticked and announced once for the scene
    // to show it in the cart; the second piece is still right.
    run->Enter("aisle");
    hand = run->Get<EventLog>("Canvas/Main/Hand");
    list = run->Get<LarkmoorList>("Canvas/Main/ListView");
    EXPECT_EQ(run->Persister().GetLastItemList("dairy")->front().name, item);
    EXPECT_EQ(Row().IndexImageDone(), 1);
    EXPECT_EQ(Answers(), Strings{"shop/" + std::string(LarkmoorShop::kFoundEvPrefix) + item});
    Drop(item);
    EXPECT_EQ(Answers(), Strings{"shop/ev_check_right_" + item});
    EXPECT_EQ(Row().IndexImageDone(), 2);
}

TEST_F(Shop, SaysTheGoodToFindTheNameOfEachRightGoodAndCheersWhenTheListIsDone) {
    EXPECT_TRUE(Asked("voice_find_" + item));
    run->Frames(24);
    Drop("bread");
    EXPECT_FALSE(Asked("voice_bread"));
    Drop(item);
    EXPECT_TRUE(Asked("voice_" + item));
    EXPECT_TRUE(Asked("voice_find_" + item)) << "a second piece is still to find";
    run->Frames(24);
    Drop(item);
    EXPECT_TRUE(Asked("voice_" + item));
    EXPECT_TRUE(Asked("voice_done"));
}

TEST_F(Shop, AfterEightSecondsWithoutARightGoodAHandDragsFromTheGoodToTheCart) {
    const Platform::Vec2 good = run->Find("Canvas/Main/Goods/" + item)->Rect().AnchoredPosition();
    const Platform::Vec2 cart = run->Find("Canvas/Main/Goal")->Rect().AnchoredPosition();
    // Wrong goods are no progress; frames are 0.125 s.
    run->Frames(40);
    Drop("bread");
    run->Frames(22);
    EXPECT_FALSE(HintHand().ActiveSelf());
    run->Frames(2);
    ASSERT_TRUE(HintHand().ActiveSelf());
    EXPECT_EQ(HintHand().Rect().AnchoredPosition(), good);
    run->Frames(4);
    const Platform::Vec2 halfway = HintHand().Rect().AnchoredPosition();
    EXPECT_GT(halfway.x, good.x);
    EXPECT_LT(halfway.x, cart.x);
    EXPECT_LT(halfway.y, good.y);

    // A right good takes the hand away and starts the wait again.
    Drop(item);
    EXPECT_FALSE(HintHand().ActiveSelf());
    run->Frames(60);
    EXPECT_FALSE(HintHand().ActiveSelf());
    run->Frames(6);
    EXPECT_TRUE(HintHand().ActiveSelf());

    // Once the list is done no hint comes.
    Drop(item);
    run->Frames(100);
    EXPECT_FALSE(HintHand().ActiveSelf());
}

TEST_F(Shop, TheCheckCountsLetterCaseWhileTheTickDoesNot) {
    std::string upper = item;
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    Drop(upper);
    EXPECT_EQ(Answers(), Strings{"shop/ev_check_wrong_" + upper});
    EXPECT_EQ(Row().IndexImageDone(), 0);
    EXPECT_EQ(run->Persister().GetCount("dairy", item), 0);

    list->OnItemDone(upper);
    EXPECT_EQ(Row().IndexImageDone(), 1);
}

TEST_F(Shop, GoodsNotListedAreWrong) {
    Drop("bread");
    Drop("");
    EXPECT_EQ(Answers(), (Strings{"shop/ev_check_wrong_bread", "shop/ev_check_wrong_"}));
    run->Frames(8);
    EXPECT_EQ(Answers(), Strings{});
}

TEST_F(Shop, TheTickEffectGoesToTheTickedSlot) {
    Platform::SceneObject* fx = run->Find("Canvas/Main/Fx");
    Drop(item);
    EXPECT_EQ(fx->Parent(), run->Find("Canvas/Main/FxPlace"));
    const Platform::Vec2 slot = Row().Images()[0]->Rect().WorldPosition();
    EXPECT_NEAR(fx->Rect().WorldPosition().x, slot.x, 1e-3);
    EXPECT_NEAR(fx->Rect().WorldPosition().y, slot.y, 1e-3);
    EXPECT_FLOAT_EQ(fx->Rect().LocalScale().x, 1.0f);
}

TEST_F(Shop, AnInactiveShopIgnoresDrops) {
    shop->SetIsActive(false);
    Drop(item);
    EXPECT_EQ(Answers(), Strings{});
    EXPECT_EQ(run->Persister().GetCount("dairy", item), 0);
}

namespace {

// Stands in for a station's controller: passes the shop's own step on, or gives its own.
struct HintStepsStub : Platform::Script, IHintSteps {
    HintStep NextHintStep(std::string_view good, const HintStep& guess) const override {
        m_asked = std::string(good);
        return m_passOn ? guess : m_step;
    }
    bool m_passOn = true;
    HintStep m_step;
    mutable std::string m_asked;
};
PLATFORM_REGISTER_SCRIPT(HintStepsStub);

// A station: the goods lie deeper in the scene (inside a machine), copies of them wait hidden in
// the cart, and the shop sets neither voices nor a hint hand. The hint waits two seconds.
struct StationShop : Shop {
    HintStepsStub* steps = nullptr;
    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
        run->Enter("station");
        hand = run->Get<EventLog>("Canvas/Main/Hand");
        steps = run->Get<HintStepsStub>("Canvas/Main/Steps");
        item = run->Persister().GetItemList("dairy")->front().name;
    }
    Platform::SceneObject* MadeHand() { return run->Find("Canvas/Main/FxPlace/HintHand"); }
};

} // namespace

TEST_F(StationShop, SpeaksTheGameClipsAndAHandOfItsOwnTapsOnTheGoodInsideTheMachine) {
    EXPECT_TRUE(Asked("voice_find_" + item));
    Platform::SceneObject* made = run->Find("Canvas/Main/FxPlace/HintHand");
    ASSERT_NE(made, nullptr) << "the shop makes its hand under the particle place";
    run->Frames(14);
    EXPECT_FALSE(made->ActiveSelf());
    run->Frame();
    ASSERT_TRUE(made->ActiveSelf());
    // Not the hidden copy in the cart: the good in the machine, tapped from just above.
    const Platform::Vec2 good = run->Find("Canvas/Main/Machine/Glass/" + item)->Rect().WorldPosition();
    const Platform::Vec2 above = made->Rect().WorldPosition();
    EXPECT_FLOAT_EQ(above.x, good.x);
    EXPECT_GT(above.y, good.y);
    run->Frames(2);
    EXPECT_FLOAT_EQ(made->Rect().WorldPosition().x, good.x);
    EXPECT_LT(made->Rect().WorldPosition().y, above.y);

    Drop(item);
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_TRUE(Asked("voice_" + item));
    run->Frames(24);
    Drop(item);
    EXPECT_TRUE(Asked("voice_well_done"));
}

TEST_F(StationShop, TheStationsOwnStepShowsAfterTheWaitAndGoesOnProgress) {
    const Platform::Vec2 control = run->Find("Canvas/Main/Steps")->Rect().WorldPosition();
    steps->m_passOn = false;
    steps->m_step = HintStep::Tap(control);
    run->Frames(15);
    ASSERT_TRUE(MadeHand()->ActiveSelf());
    EXPECT_EQ(steps->m_asked, item) << "the station is asked about the good to find";
    EXPECT_FLOAT_EQ(MadeHand()->Rect().WorldPosition().x, control.x);
    EXPECT_GT(MadeHand()->Rect().WorldPosition().y, control.y);
    run->Frames(2);
    EXPECT_LT(MadeHand()->Rect().WorldPosition().y, control.y + 30) << "dipping onto the control";

    Drop(item);
    EXPECT_FALSE(MadeHand()->ActiveSelf());
    // With nothing to show now (a drop on its way), no hand comes after the wait.
    steps->m_step = HintStep();
    run->Frames(40);
    EXPECT_FALSE(MadeHand()->ActiveSelf());
}


TEST_F(StationShop, AHeldPressStaysDownOnItsControlThenTheHandTapsTheNextOne) {
    const Platform::Vec2 arrow = run->Find("Canvas/Main/Machine/Glass/milk")->Rect().WorldPosition();
    const Platform::Vec2 button = run->Find("Canvas/Main/Steps")->Rect().WorldPosition();
    steps->m_passOn = false;
    steps->m_step = HintStep::HoldThenTap(arrow, button);
    run->Frames(15);
    ASSERT_TRUE(MadeHand()->ActiveSelf());
    EXPECT_GT(MadeHand()->Rect().WorldPosition().y, arrow.y);
    // Frames are 0.125 s: down on the arrow within half a second, and held there.
    run->Frames(5);
    EXPECT_EQ(MadeHand()->Rect().WorldPosition(), arrow);
    run->Frames(6);
    EXPECT_EQ(MadeHand()->Rect().WorldPosition(), arrow);
    run->Frames(5);
    EXPECT_GT(MadeHand()->Rect().WorldPosition().x, arrow.x);
    EXPECT_LT(MadeHand()->Rect().WorldPosition().x, button.x);
    run->Frames(5);
    EXPECT_FLOAT_EQ(MadeHand()->Rect().WorldPosition().x, button.x);
}
