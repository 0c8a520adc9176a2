/*
 * Checks that a broadcast reaches exactly the added observers that implement IObserver for the
 * message's type. The observers store what they hear, so a missed or doubled delivery shows up in
 * their lists. The messenger is given plain pointers to observers living on the test's stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CMessenger.h"

using namespace Talvero;

namespace {
struct ScoreMsg {
    int points;
};
struct NameMsg {
    std::string name;
};
struct UnusedMsg {};

// Observes two message types; registered once, it hears both.
struct Both : IObserver<ScoreMsg>, IObserver<NameMsg> {
    void ReceiveMessage(const ScoreMsg& m) override { got.push_back("score " + std::to_string(m.points)); }
    void ReceiveMessage(const NameMsg& m) override { got.push_back("name " + m.name); }
    std::vector<std::string> got;
};

struct ScoreOnly : IObserver<ScoreMsg> {
    void ReceiveMessage(const ScoreMsg& m) override { got.push_back(m.points); }
    std::vector<int> got;
};
} // namespace

TEST(Messenger, EachObserverHearsTheTypesItImplementsOnceInOrderAdded) {
    CMessenger m;
    Both both;
    ScoreOnly score;
    m.AddObserver(&both);
    m.AddObserver(&score);
    m.AddObserver(&both); // no duplicate
    // Both counts once, though it observes two types and was added twice.
    EXPECT_EQ(m.Count(), 2u);

    m.BroadcastMessage(ScoreMsg{3});
    m.BroadcastMessage(NameMsg{"bunny"});
    m.BroadcastMessage(UnusedMsg{}); // nobody implements it: nothing happens

    EXPECT_EQ(both.got, (std::vector<std::string>{"score 3", "name bunny"}));
    EXPECT_EQ(score.got, (std::vector<int>{3}));
}

TEST(Messenger, RemoveReportsPresenceAndClearEmpties) {
    CMessenger m;
    Both both;
    ScoreOnly score;
    m.AddObserver(&both);
    m.AddObserver(&score);
    // A null pointer is ignored, so the count stays 2.
    m.AddObserver(nullptr);
    EXPECT_EQ(m.Count(), 2u);
    EXPECT_TRUE(m.RemoveObserver(&both));
    EXPECT_FALSE(m.RemoveObserver(&both));
    m.BroadcastMessage(ScoreMsg{1});
    EXPECT_TRUE(both.got.empty());
    EXPECT_EQ(score.got.size(), 1u);
    m.Clear();
    m.BroadcastMessage(ScoreMsg{2});
    // Still 1 from the earlier broadcast: the message with 2 points found nobody.
    EXPECT_EQ(score.got.size(), 1u);
}
