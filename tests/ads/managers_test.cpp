/*
 * Checks how the interstitial and reward managers choose among adapters, when they call back, and
 * how the ad system finds its managers. Fake adapters write their name into a list owned by the
 * test whenever they are asked to show, so that list gives both who was asked and in what order.
 * Time passes only through the values handed to the reward manager's update, which makes the delay
 * exact to follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdInterstitialManager.h"
#include "ads/AdRewardManager.h"
#include "ads/AdSystem.h"
#include "platform/Runtime.h"

using namespace Talvero;

namespace {

// An adapter that journals every show request into a shared list and answers as told.
struct FakeAd : IInterstitial, IReward {
    FakeAd(std::string name, int order, bool ready, std::vector<std::string>& asked)
        : m_name(std::move(name)), m_order(order), m_ready(ready), m_asked(asked) {}
    int Order() const override { return m_order; }
    bool ShowInterstitial() override {
        m_asked.push_back(m_name);
        return m_ready;
    }
    bool ShowReward(IRewardAdListener& listener) override {
        m_asked.push_back(m_name);
        m_listener = &listener;
        return m_ready;
    }
    std::string m_name;
    int m_order;
    bool m_ready;
    // A reference, so the copies made while the case table is filled still write to the one list
    // the test reads.
    std::vector<std::string>& m_asked;
    // The listener from the latest request, kept so a test can see whom the adapter would report
    // to.
    IRewardAdListener* m_listener = nullptr;
};

struct CountingListener : IRewardAdListener {
    void OnRewarded() override { ++calls; }
    int calls = 0;
};

} // namespace

TEST(AdInterstitialManager, IntervalShowsOnEveryCallAfterTheCounterIsFull) {
    struct Case {
        int max;
        std::vector<int> showingCalls;
    };
    // With a maximum of 3, calls 1 to 3 fill the counter and call 4 shows and starts over, so the
    // next show is call 8. With 0 there is nothing to fill and each call shows.
    for (const Case& c : {Case{3, {4, 8}}, Case{0, {1, 2, 3, 4, 5, 6, 7, 8}}, Case{1, {2, 4, 6, 8}}}) {
        std::vector<std::string> asked;
        FakeAd ad("ad", 0, true, asked);
        AdInterstitialManager manager;
        manager.Init(c.max);
        manager.Add(&ad);
        std::vector<int> showing;
        for (int call = 1; call <= 8; ++call) {
            size_t before = asked.size();
            manager.AddInterval();
            // AddInterval is judged by its effect: a longer list means the adapter was asked
            // during this call.
            if (asked.size() > before) showing.push_back(call);
        }
        EXPECT_EQ(showing, c.showingCalls) << "maximum " << c.max;
    }
}

TEST(AdInterstitialManager, TriesAdaptersByOrderUntilOneShows) {
    struct Case {
        const char* what;
        std::vector<FakeAd> ads;
        std::vector<std::string> asked;
    };
    // Declared before the cases because their fakes bind to it, and it has to outlive them.
    std::vector<std::string> asked;
    std::vector<Case> cases{
        {"orders 2, 0, 1 with order 0 not ready",
         {{"two", 2, true, asked}, {"zero", 0, false, asked}, {"one", 1, true, asked}},
         {"zero", "one"}},
        {"equal orders: the one added first",
         {{"first", 0, true, asked}, {"second", 0, true, asked}},
         {"first"}},
        {"none ready: every one asked once", {{"b", 1, false, asked}, {"a", 0, false, asked}}, {"a", "b"}},
    };
    for (Case& c : cases) {
        // The cases share one list, so names left by the previous case have to go.
        asked.clear();
        AdInterstitialManager manager;
        manager.Init(0);
        // By reference, because the manager is given the address; a copy made by the loop would be
        // gone after its turn.
        for (FakeAd& ad : c.ads)
            manager.Add(&ad);
        manager.Add(&c.ads.front()); // no duplicates
        EXPECT_EQ(manager.Interstitials().size(), c.ads.size());
        int shownCallbacks = 0;
        manager.Show([&] { ++shownCallbacks; });
        EXPECT_EQ(asked, c.asked) << c.what;
        // The action runs whether or not an adapter showed an ad.
        EXPECT_EQ(shownCallbacks, 1) << c.what;
    }
}

TEST(AdInterstitialManager, ShowBeforeInitOrWithoutAdaptersDoesNothing) {
    std::vector<std::string> asked;
    FakeAd ad("ad", 0, true, asked);
    int actions = 0;

    // The adapter is ready, so the missing Init alone keeps the ad and the action back.
    AdInterstitialManager uninitialised;
    uninitialised.Add(&ad);
    uninitialised.Show([&] { ++actions; });
    EXPECT_FALSE(uninitialised.HasInitialized());

    AdInterstitialManager empty;
    empty.Init(0);
    // Without adapters the action is dropped, whereas adapters that all refuse still let it run.
    empty.Show([&] { ++actions; });
    empty.AddInterval([&] { ++actions; });

    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(actions, 0);
}

TEST(AdRewardManager, ShowsByOrderAndHandsTheRewardOverOnceAfterTheDelay) {
    std::vector<std::string> asked;
    // Added below in the order 5, 1, 2, so asking "first" and then "second" can only come from
    // sorting. "second" accepts, so "later" is not asked.
    FakeAd later("later", 5, true, asked), first("first", 1, false, asked), second("second", 2, true, asked);
    AdRewardManager manager;
    CountingListener game;

    manager.Show(&game);
    EXPECT_EQ(manager.PendingListener(), nullptr) << "no adapter: the listener is not kept";

    manager.Add(&later);
    manager.Add(&first);
    manager.Add(&second);
    manager.Show(&game);
    EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(second.m_listener, &manager) << "the adapter reports to the manager";

    // Reported twice within the delay: handed over once, from the update after 0.1 s.
    manager.OnRewarded();
    manager.UpdateAdManager(0.05f);
    manager.OnRewarded();
    manager.UpdateAdManager(0.05f);
    manager.UpdateAdManager(0.05f);
    // The second report restarts the wait: 0.15 s have gone by since the first report, but only
    // 0.1 s since the second. The next 0.02 s takes it past the delay.
    EXPECT_EQ(game.calls, 0);
    manager.UpdateAdManager(0.02f);
    EXPECT_EQ(game.calls, 1);
    manager.OnRewarded();
    manager.UpdateAdManager(0.2f);
    EXPECT_EQ(game.calls, 1) << "the listener is forgotten once rewarded";
}

TEST(AdSystem, FindsItsManagersInHierarchyOrderIncludingInactiveOnes) {
    Platform::Runtime rt;
    auto* obj = Platform::SceneObject::Create("AdSys");
    auto& system = obj->AddComponent<AdSystem>();
    auto* child = Platform::SceneObject::Create("Interstitials", obj);
    // Inactive, so a search limited to active objects would miss the manager.
    child->SetActive(false);
    auto& interstitials = child->AddComponent<AdInterstitialManager>();
    system.m_houseAds = {};
    system.InitSystem();
    EXPECT_EQ(system.GetManager<AdInterstitialManager>(), &interstitials);
    // The hierarchy holds no reward manager, and the lookup answers with null.
    EXPECT_EQ(system.GetManager<AdRewardManager>(), nullptr);
}
