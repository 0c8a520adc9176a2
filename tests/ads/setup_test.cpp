/*
 * Runs the game and ad systems inside a real runtime and checks how ad networks join, when a
 * chance for an interstitial is counted and how banners are destroyed. Each test loads a fixture
 * scene, steps frames so that delayed start-up work can arrive, then reads the managers' lists and
 * counters or the captured log. The fixture owns the data folder, log capture and runtime; the
 * engine and its systems are reached through the engine's global instance, so a scene is loaded
 * before the accessors are used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BuildPaths.h"
#include "ads/AdInterstitialManager.h"
#include "ads/AdRewardManager.h"
#include "ads/AdSystem.h"
#include "ads/AdmobController.h"
#include "core/TalEngine.h"
#include "game/LarkmoorSystem.h"
#include "platform/Files.h"
#include "platform/HouseAdNetwork.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "pretend/components/PtdAdCounter.h"
#include "rating/RateGameManager.h"
#include "support/files_support.h"

using namespace Talvero;

namespace {

// The game system with the ad system under a real engine, on fixture templates, with the house
// ads switched on.
struct AdSetUp : ::testing::Test {
    // Declared first and so destroyed last: the folder outlives the log capture and the runtime
    // that work with it.
    TestSupport::TempFolder data{"adsetup"};
    std::unique_ptr<Platform::LogCapture> log;
    std::unique_ptr<Platform::Runtime> rt;

    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        setenv(Platform::HouseAdSettings::EnvironmentVariable, "", 1);
        log = std::make_unique<Platform::LogCapture>();
        rt = std::make_unique<Platform::Runtime>(
            Platform::RuntimeOptions{std::string(BuildPaths::Fixtures()) + "/ads", {1280, 720}, 0.25f});
        rt->LoadBuildList();
    }
    void TearDown() override {
        // The runtime goes down while the log capture and data folder still exist, and before the
        // environment variable changes for whatever runs next in this process.
        rt.reset();
        setenv(Platform::HouseAdSettings::EnvironmentVariable, "off", 1);
    }
    TalEngine& Engine() { return *TalEngine::Instance(); }
    Larkmoor::LarkmoorSystem& Game() { return *Engine().GetSystem<Larkmoor::LarkmoorSystem>(); }
    AdInterstitialManager& Interstitials() {
        // The looked-up pointers are dereferenced unchecked, so a missing system or manager
        // crashes the test instead of failing an expectation.
        return *Engine().GetSystem<AdSystem>()->GetManager<AdInterstitialManager>();
    }
    AdRewardManager& Rewards() { return *Engine().GetSystem<AdSystem>()->GetManager<AdRewardManager>(); }
    void Frames(int n) {
        // Each step is a quarter of a second, so Frames(2) advances half a second.
        for (int i = 0; i < n; ++i)
            rt->Step(0.25f);
    }
};

} // namespace

TEST_F(AdSetUp, WithEveryNetworkOffTheManagersStayEmptyButAdmobStillStarts) {
    ASSERT_TRUE(rt->LoadSceneNow("none"));
    EXPECT_TRUE(Interstitials().HasInitialized());
    EXPECT_EQ(Interstitials().Interval().Max, 5);
    EXPECT_TRUE(Interstitials().Interstitials().empty());
    EXPECT_TRUE(Rewards().Rewards().empty());
    ASSERT_NE(Game().Admob(), nullptr);
    Frames(3);
    EXPECT_TRUE(log->Contains("admob consent updated")) << "the controller was started with the consent flow";
    EXPECT_TRUE(Interstitials().Interstitials().empty());
}

TEST_F(AdSetUp, EveryEnabledNetworkJoinsAndKidozOnlyAfterItsInitEvent) {
    ASSERT_TRUE(rt->LoadSceneNow("start"));
    EXPECT_EQ(Rewards().Rewards().size(), 3u) << "engine network, AdMob and Kidoz rewards";
    // At once: AppLovin and the engine network; AdMob comes when it is initialised, Kidoz after its event.
    ASSERT_EQ(Interstitials().Interstitials().size(), 2u);
    EXPECT_EQ(Interstitials().Interstitials()[0]->Order(), 1);
    EXPECT_EQ(Interstitials().Interstitials()[1]->Order(), 2);
    // Asked before Kidoz is there, the others serve (none is loaded yet, each starts a load).
    Interstitials().Show();
    EXPECT_TRUE(log->Contains("show applovin ads intertitial is NOT ready, preload again!"));
    // The capture spans the whole test, so this absence has to be checked before the later Show
    // that does log the line.
    EXPECT_FALSE(log->Contains("show kidoz interstitial"));

    Frames(2);
    EXPECT_TRUE(log->Contains("kidoz init success, init interstitial"));
    // The two from the start plus AdMob and Kidoz.
    ASSERT_EQ(Interstitials().Interstitials().size(), 4u);
    EXPECT_FALSE(Game().Admob()->HasBanner()) << "the game's hide-banner setting";

    Frames(2);
    Interstitials().Show();
    EXPECT_TRUE(log->Contains("show kidoz interstitial")) << "Kidoz has order 0 and is asked first now";
    EXPECT_FALSE(log->Contains("unable to load kidoz interstitial"));
}

TEST_F(AdSetUp, SceneChangesCountTowardsInterstitialsExceptWhenTheRatePromptIsDue) {
    ASSERT_TRUE(rt->LoadSceneNow("start"));
    Frames(1);
    // A baseline instead of a fixed number, so whatever the first load added to the count does not
    // matter.
    int counted = Interstitials().Interval().Cur;
    auto& rate = *Engine().GetSystem<RateGameManager>();

    // One count is enough to make the prompt due with this fixture; the assertion below stops the
    // test if that changes.
    rate.AddCount();
    ASSERT_TRUE(rate.IsExceedCounter());
    rt->LoadScene("next");
    Frames(1);
    EXPECT_EQ(rt->ActiveScene().name, "next");
    EXPECT_EQ(Interstitials().Interval().Cur, counted) << "a due rate prompt takes this change";

    rate.Show(false); // the prompt was shown: its count starts again
    ASSERT_FALSE(rate.IsExceedCounter());
    rt->LoadScene("start");
    Frames(1);
    EXPECT_EQ(Interstitials().Interval().Cur, counted + 1);
    EXPECT_EQ(Game().CurrentScene(), 0);
}

TEST_F(AdSetUp, AdCounterCountsAChanceOnItsEventsOnlyWhileActive) {
    ASSERT_TRUE(rt->LoadSceneNow("counter"));
    Frames(1);
    auto* controller = rt->FindObject("Canvas/Controller")->GetComponent<PtdGameController>();
    auto* counter = rt->FindObject("Canvas/Main/Counter")->GetComponent<PtdAdCounter>();
    ASSERT_NE(counter, nullptr);
    const int start = Interstitials().Interval().Cur;
    struct Case {
        const char* sender;
        const char* event;
        bool active;
        int counted;
    };
    // The first two rows are the sender and event pairs that count. The next two swap in another
    // pair's event or an unknown sender, showing that both parts must match, and the last repeats
    // a good pair while inactive.
    for (const Case& c : {Case{"till", "ev_round_done", true, 1}, Case{"claw_machine", "ev_station_done", true, 1},
                          Case{"till", "ev_station_done", true, 0}, Case{"someone", "ev_round_done", true, 0},
                          Case{"till", "ev_round_done", false, 0}}) {
        counter->SetIsActive(c.active);
        // Read again for each row, so one wrong row does not make the following ones fail too.
        const int before = Interstitials().Interval().Cur;
        controller->BroadcastEvent(nullptr, BaseSenderEv(c.sender, c.event));
        EXPECT_EQ(Interstitials().Interval().Cur, before + c.counted) << c.sender << " " << c.event;
    }
    // The rows add up to 1 + 1 + 0 + 0 + 0 = 2.
    EXPECT_EQ(Interstitials().Interval().Cur, start + 2);
}

TEST_F(AdSetUp, DestroyBannerHidesAndDestroysAViewAndIgnoresNone) {
    ASSERT_TRUE(rt->LoadSceneNow("start")); // the game's own banner is switched off here
    Platform::IAdmobSdk& admob = *Platform::AdSdks::Current().admob;
    int banner = admob.CreateBanner("house/banner", {});
    admob.LoadBanner(banner, {});
    Frames(2);
    admob.ShowBanner(banner);
    auto* house = Engine().GetSystem<AdSystem>()->HouseAds();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(house->BannerVisible());
    // Zero stands for no banner, and the visible one must survive the call.
    Game().DestroyBanner(0);
    EXPECT_TRUE(house->BannerVisible());
    Game().DestroyBanner(banner);
    EXPECT_FALSE(house->BannerVisible());
    // Tells destroying from mere hiding: a view that was only hidden would show again here.
    admob.ShowBanner(banner);
    EXPECT_FALSE(house->BannerVisible()) << "a destroyed view cannot come back";
}
