#include <gtest/gtest.h>

#include "game/LarkmoorIdleHint.h"
#include "game_support.h"
#include "platform/UiRect.h"

using namespace Larkmoor;
using namespace GameTest;

namespace {

// A wallet whose first child is hidden and second already paid, so the note to pay is the third;
// a pay hint to the till, and a tap hint that takes over once everything is paid. Frames 0.125 s.
struct IdleHint : ::testing::Test {
    TempFolder data{"hint"};
    std::unique_ptr<GameRun> run;
    Platform::SceneObject* hand = nullptr;

    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
        run->Enter("hints");
        hand = run->Find("Canvas/Main/Hand");
    }
    void Send(const std::string& id) { run->Get<EventLog>("Canvas/Main/Sender")->Send("hand", id); }
    Platform::Vec2 At(const std::string& path) { return run->Find(path)->Rect().WorldPosition(); }
    Platform::Vec2 Hand() { return hand->Rect().WorldPosition(); }
};

TEST_F(IdleHint, AfterTheWaitTheHandDragsFromTheNextStepAndProgressStartsTheWaitAgain) {
    run->Frames(14);
    EXPECT_FALSE(hand->ActiveSelf());
    run->Frame();
    ASSERT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(Hand(), At("Canvas/Main/Wallet/Note"));
    run->Frames(4);
    EXPECT_LT(Hand().x, At("Canvas/Main/Wallet/Note").x);
    EXPECT_GT(Hand().x, At("Canvas/Main/Till").x);
    // Two drags, then the hand goes and the next wait begins.
    run->Frames(16);
    EXPECT_FALSE(hand->ActiveSelf());

    run->Frames(2);
    Send("ev_pay_1000");
    run->Frames(15);
    EXPECT_FALSE(hand->ActiveSelf()) << "the wait starts again at each payment";
    run->Frame();
    EXPECT_TRUE(hand->ActiveSelf());
    Send("ev_pay_1000");
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(IdleHint, SwitchedOffItWaitsForNothingWhileTheNextHintTapsOnItsPlace) {
    run->Frames(15);
    ASSERT_TRUE(hand->ActiveSelf());
    Send("ev_paid");
    run->Frame();
    EXPECT_FALSE(hand->ActiveSelf());
    run->Frames(15);
    ASSERT_TRUE(hand->ActiveSelf());
    // The tap hint dips onto the note instead of dragging away from it.
    const Platform::Vec2 note = At("Canvas/Main/Wallet/Note");
    EXPECT_FLOAT_EQ(Hand().x, note.x);
    const float above = Hand().y;
    EXPECT_GT(above, note.y);
    run->Frames(3);
    EXPECT_FLOAT_EQ(Hand().x, note.x);
    EXPECT_LT(Hand().y, above);
    EXPECT_GE(Hand().y, note.y);
}

} // namespace
