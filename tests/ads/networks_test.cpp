/*
 * Runs the ad adapters, the AdMob controller and the audience settings against the house ad
 * network, and checks how that network's settings are overridden. A test adjusts the settings,
 * calls Start to build and install the network, creates its adapters and then lets time pass with
 * Tick. Requests are answered during updates, so an ad is not ready until a tick has gone by.
 * Outcomes are read from the open panel, the captured log, the requests the network recorded and
 * the listener's count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdInterstitialManager.h"
#include "ads/AdMobInterstitial.h"
#include "ads/AdRewardManager.h"
#include "ads/AdmobController.h"
#include "ads/AppLovinInterstitial.h"
#include "ads/KidozInterstitial.h"
#include "ads/OrbisAdInterstitial.h"
#include "platform/Files.h"
#include "platform/HouseAdNetwork.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "support/files_support.h"

using namespace Talvero;
using Platform::HouseAdNetwork;
using Panel = Platform::HouseAdNetwork::PanelKind;

namespace {

struct CountingListener : IRewardAdListener {
    void OnRewarded() override { ++calls; }
    int calls = 0;
};

// The house network on a runtime of its own, answering loads at the next update, with one card.
struct HouseAds : ::testing::Test {
    // Serves as the data folder, so files such as the stored consent stay within the test.
    TestSupport::TempFolder data{"houseads"};
    Platform::Runtime rt;
    Platform::LogCapture log;
    Platform::HouseAdSettings settings;
    // Declared last and therefore destroyed first, while the settings, the log and the runtime
    // still exist.
    std::unique_ptr<HouseAdNetwork> net;

    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        settings.m_loadSeconds = 0;
        // At 0.25 s a tick the countdown takes four ticks and the reward eight. The tick counts in
        // the tests rely on this, and on the close button coming before the reward is earned.
        settings.m_closeCountdown = 1;
        settings.m_rewardSeconds = 2;
        // Off by default, so tests that need the consent flow switch it on through Override.
        settings.m_consentRequired = false;
        settings.m_cards = {{rt.GetResources().AddSprite("card", 8, 8), "Visit the claw machine!"}};
    }
    HouseAdNetwork& Start() {
        // The assignment builds the new network before it destroys the old one, so tests that
        // start several reset net in between.
        net = std::make_unique<HouseAdNetwork>(settings);
        net->Install();
        return *net;
    }
    // Quarter-second updates of the network (and of a reward manager when given).
    void Tick(int n = 1, AdRewardManager* rewards = nullptr) {
        for (int i = 0; i < n; ++i) {
            // The network goes first, so a reward it reports is already waiting when the manager
            // updates. One tick of 0.25 s is longer than the manager's delay of 0.1 s, so the
            // reward can be handed over in the same tick.
            net->Update(0.25f);
            if (rewards) rewards->UpdateAdManager(0.25f);
        }
    }
    // Waits out the countdown and taps the close button.
    void Close() {
        // The limit of 20 ticks, 5 s, keeps the test from hanging when the button does not appear.
        for (int i = 0; i < 20 && !net->CloseButtonShown(); ++i)
            Tick();
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(net->CloseButtonShown());
        net->PressClose();
    }
    static InterstitialAdmobData Interstitial(std::string unit = "house/interstitial") {
        InterstitialAdmobData d;
        d.m_unitIdAndroid = std::move(unit);
        d.m_shouldLoad = true;
        d.m_setTagChild = true;
        return d;
    }
};

} // namespace

TEST_F(HouseAds, AdmobInterstitialIsDrawnClosedWithItsButtonAndReloaded) {
    Start();
    AdMobInterstitial ad(Interstitial());
    EXPECT_FALSE(ad.ShowInterstitial()) << "nothing loaded yet";
    Tick();
    EXPECT_TRUE(net->LastAdRequest().tagForChildDirectedTreatment);
    EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : "));

    ASSERT_TRUE(ad.ShowInterstitial());
    EXPECT_EQ(net->OpenPanel(), Panel::Interstitial);
    EXPECT_FALSE(net->PanelDrawn()) << "not drawn before a frame went by";
    EXPECT_FALSE(ad.ShowInterstitial()) << "one panel at a time";
    Tick();
    EXPECT_TRUE(log.Contains("house ads: interstitial drawn: Visit the claw machine!"));

    // One tick has passed since the panel opened, 0.25 s of the 1 s countdown, so this press has
    // no effect.
    net->PressClose();
    EXPECT_EQ(net->OpenPanel(), Panel::Interstitial) << "the close button waits for its countdown";
    Close();
    EXPECT_EQ(net->OpenPanel(), Panel::None);
    // The replacement is requested by now, but its answer needs an update.
    Tick();
    EXPECT_TRUE(ad.HasAd()) << "a closed ad is replaced at once";
    EXPECT_TRUE(ad.ShowInterstitial());
}

TEST_F(HouseAds, AdmobInterstitialThatCannotLoadOrShowLogsAndStaysDark) {
    struct Case {
        const char* what;
        float fill, loadFailure, showFailure;
        std::string unit;
        const char* logged;
    };
    // The three numbers are 0 or 1 throughout, which leaves each case a single possible outcome.
    // An empty unit id and one the network does not know end in the same error.
    for (const Case& c : {Case{"no fill", 0, 0, 0, "house/interstitial", "house ads: no fill"},
                          Case{"network error", 1, 1, 0, "house/interstitial", "house ads: network error"},
                          Case{"empty unit id", 1, 0, 0, "", "house ads: unknown ad unit"},
                          Case{"foreign unit id", 1, 0, 0, "ca-app-pub-1/2", "house ads: unknown ad unit"},
                          Case{"show failure", 1, 0, 1, "house/interstitial", nullptr}}) {
        settings.m_fill = c.fill;
        settings.m_loadFailure = c.loadFailure;
        settings.m_showFailure = c.showFailure;
        Start();
        // Messages of the case before would otherwise satisfy the checks below.
        log.Clear();
        {
            // The inner block destroys the adapter before net.reset(), so it does not outlive the
            // network it talks to.
            AdMobInterstitial ad(Interstitial(c.unit));
            Tick();
            EXPECT_FALSE(ad.ShowInterstitial()) << c.what;
            // One more update, so a panel that opened late would be noticed too.
            Tick();
            EXPECT_EQ(net->OpenPanel(), Panel::None) << c.what;
            // In the show failure case the ad does load, so there is no load error to look for.
            if (c.logged) {
                EXPECT_TRUE(log.Contains(std::string("interstitial ad failed to load an ad with error : ") +
                                         c.logged))
                    << c.what;
                EXPECT_GE(log.Count(Platform::LogLevel::Error), 1) << c.what;
            }
        }
        net.reset();
    }
}

TEST_F(HouseAds, RewardIsEarnedOnlyWhenWatchedToTheEnd) {
    Start();
    RewardAdmobData data;
    data.m_unitIdAndroid = "house/reward";
    AdMobReward reward(data);
    AdRewardManager manager;
    manager.Add(&reward);
    CountingListener game;
    Tick();

    manager.Show(&game);
    ASSERT_EQ(net->OpenPanel(), Panel::Rewarded);
    Close(); // after 1 of the 2 seconds
    // Close ticks without the manager, so these are its first updates since the show. They add up
    // to 1 s, far beyond the 0.1 s delay, so a count of 0 means no reward was reported and not
    // that it is still waiting.
    Tick(4, &manager);
    EXPECT_EQ(game.calls, 0) << "closed before its end";

    manager.Show(&game);
    ASSERT_EQ(net->OpenPanel(), Panel::Rewarded);
    // Nine ticks are 2.25 s, just over the 2 s needed. The reward arrives while the panel is still
    // open, and closing it afterwards must not add a second one.
    Tick(9, &manager);
    EXPECT_TRUE(log.Contains("house ads: rewarded ad watched to the end"));
    EXPECT_EQ(game.calls, 1);
    net->PressClose();
    Tick(4, &manager);
    EXPECT_EQ(game.calls, 1);
}

TEST_F(HouseAds, ConsentFlowDecidesWhetherAdmobStarts) {
    struct Case {
        const char* what;
        bool gdpr;
        const char* consent; // the run's override
        int press;           // 1 agree, 0 decline, -1 none
        bool started;
        bool error;
    };
    for (const Case& c : {Case{"consent flow off", false, "consent=required", -1, true, false},
                          Case{"nothing to ask", true, "consent=none", -1, true, false},
                          Case{"grown-up agrees", true, "consent=required", 1, true, false},
                          Case{"grown-up declines", true, "consent=required", 0, false, false},
                          Case{"service error", true, "consent=error", -1, false, true},
                          Case{"service never answers", true, "consent=silent", -1, false, false}}) {
        // Each case starts without a consent file left by the one before.
        Platform::Files::Delete(data.File(HouseAdNetwork::ConsentFile));
        // The settings carry over from case to case, so each case names its consent mode, and does
        // so before the network is built.
        settings.Override(c.consent);
        Start();
        log.Clear();
        {
            AdInterstitialManager interstitials;
            interstitials.Init(0);
            BannerAdmobData banner;
            // The blanks show that an id entered with spaces around it still finds its unit.
            banner.m_unitIdAndroid = " house/banner ";
            AdmobController controller(&interstitials, nullptr, banner, Interstitial(), {}, false, false);
            controller.OnStart(c.gdpr, nullptr);
            Tick(2);
            // A press of -1 also stands for no panel: it marks the cases where no question is
            // expected.
            EXPECT_EQ(net->OpenPanel() == Panel::Consent, c.press >= 0) << c.what;
            if (c.press >= 0) net->PressConsent(c.press == 1);
            Tick(3);
            EXPECT_EQ(controller.IsInitialized(), c.started) << c.what;
            // The interstitial is added to the manager only when AdMob starts, so a refused
            // consent leaves the manager empty.
            EXPECT_EQ(interstitials.Interstitials().size(), c.started ? 1u : 0u) << c.what;
            EXPECT_EQ(net->BannerVisible(), c.started) << c.what;
            EXPECT_EQ(log.Contains("admob consent error "), c.error) << c.what;
            // Declining keeps AdMob from starting but is not an error; only the failing service
            // logs one.
            EXPECT_EQ(log.Count(Platform::LogLevel::Error), c.error ? 1 : 0) << c.what;
            // The update is logged even when the service answers with an error. It is absent only
            // when the service stays silent or the flow is off.
            EXPECT_EQ(log.Contains("admob consent updated"),
                      c.gdpr && std::string(c.consent) != "consent=silent")
                << c.what;
        }
        net.reset();
    }
}

TEST_F(HouseAds, ConsentRequestCarriesTheChildTagAndTheTestDevice) {
    settings.Override("consent=none");
    Start();
    AdmobTestConfig test;
    test.m_testOn = true;
    test.m_testDeviceID = "HASHED";
    AdmobController controller(nullptr, nullptr, {}, Interstitial(), {}, true, false);
    controller.OnStart(true, &test);
    // Read without a tick: the request is recorded when OnStart sends it, before any answer.
    const Platform::ConsentRequest& sent = net->LastConsentRequest();
    EXPECT_TRUE(sent.tagForUnderAgeOfConsent);
    EXPECT_TRUE(sent.debugGeographyEea);
    EXPECT_EQ(sent.testDeviceIds, std::vector<std::string>{"HASHED"});
}

TEST_F(HouseAds, BannerFollowsTheHideSceneAndTheLoadedFlag) {
    Start();
    bool hideScene = true;
    BannerAdmobData banner;
    banner.m_unitIdAndroid = "house/banner";
    AdmobController controller(nullptr, nullptr, banner, {}, {}, false, false);
    controller.SetSystemFunc([&] { return hideScene; }, [] { return true; });
    controller.OnStart(false, nullptr);
    controller.ShowBanner(true);
    // OnStart has only requested the banner and no tick has passed, so this call finds nothing to
    // toggle.
    EXPECT_FALSE(log.Contains("toggle admob banner")) << "nothing before the banner loaded";

    Tick(3);
    ASSERT_TRUE(controller.BannerLoaded);
    EXPECT_FALSE(net->BannerVisible()) << "loaded in a scene without banner: hidden at once";
    // hideScene is still true, yet the banner appears: the scene decides the state right after
    // loading, and an explicit call overrides it.
    controller.ShowBanner(true);
    EXPECT_TRUE(net->BannerVisible());
    EXPECT_TRUE(log.Contains("toggle admob banner True"));

    controller.BannerLoaded = false;
    controller.ShowBanner(false);
    EXPECT_TRUE(net->BannerVisible()) << "a cleared loaded flag leaves the banner alone";
}

TEST_F(HouseAds, HiddenBannerIsNeverCreatedButInterstitialsLoad) {
    Start();
    AdInterstitialManager interstitials;
    interstitials.Init(0);
    AdmobController controller(&interstitials, nullptr, {}, Interstitial(), {}, true, false);
    controller.OnStart(false, nullptr);
    // Three ticks were enough for a banner to load in the test above, so its absence here is not a
    // matter of time.
    Tick(3);
    EXPECT_FALSE(controller.HasBanner());
    ASSERT_NE(controller.Interstitial(), nullptr);
    EXPECT_TRUE(controller.Interstitial()->HasAd());
}

TEST_F(HouseAds, AppLovinBecomesReadyThroughItsListenerAndPreloadsAfterEachAd) {
    Start();
    // The network's messages reach the adapter through this object, so it has to exist under this
    // name before the first tick. The test after this one leaves it out, and the adapter never
    // becomes ready.
    auto& listener = Platform::SceneObject::Create(AppLovinInterstitial::ListenerObject, &rt.KeptRoot())
                         ->AddComponent<AppLovinListener>();
    (void)listener;
    AppLovinInterstitial ad("house/applovin", 1);
    EXPECT_FALSE(ad.IsReady());
    Tick();
    EXPECT_TRUE(log.Contains("receive applovin LOADEDINTER"));
    EXPECT_TRUE(ad.ShowInterstitial());
    EXPECT_FALSE(ad.ShowInterstitial()) << "no second ad before the next LOADEDINTER";
    EXPECT_TRUE(log.Contains("show applovin ads intertitial is NOT ready, preload again!"));
    Tick();
    EXPECT_TRUE(log.Contains("receive applovin DISPLAYEDINTER"));
    Close();
    Tick();
    EXPECT_TRUE(log.Contains("receive applovin HIDDENINTER"));
    EXPECT_TRUE(ad.IsReady()) << "the ad after HIDDENINTER was preloaded";

    struct Event {
        const char* text;
        bool readyAfter;
    };
    // The events run in order on one adapter that starts out ready, so each row builds on the one
    // before. LOADINTERFAILED clears the flag, but with an added "!" the text no longer matches
    // and the flag set by LOADEDINTER stays.
    for (const Event& e :
         {Event{"xLOADEDINTERx", true}, Event{"DISPLAYEDINTER", true}, Event{"LOADINTERFAILED", false},
          Event{"LOADEDINTER", true}, Event{"LOADINTERFAILED!", true}, Event{"HIDDENINTER", false}}) {
        ad.OnCallbackReceived(e.text);
        EXPECT_EQ(ad.IsReady(), e.readyAfter) << e.text;
    }
}

TEST_F(HouseAds, AppLovinWithoutItsListenerObjectNeverBecomesReady) {
    Start();
    AppLovinInterstitial ad("house/applovin", 1);
    // With the listener in place a single tick was enough, so three leave no doubt.
    Tick(3);
    EXPECT_FALSE(ad.ShowInterstitial());
    EXPECT_EQ(net->OpenPanel(), Panel::None);
}

TEST_F(HouseAds, KidozLoadsOnDemandAndShowsOnceInitialised) {
    Start();
    Platform::IKidozSdk& kidoz = *Platform::AdSdks::Current().kidoz;
    kidoz.Create();
    KidozReward reward(0);
    CountingListener game;
    // This refused call is what requests the ad; the same call succeeds once the SDK is
    // initialised and has had its ticks.
    EXPECT_FALSE(reward.ShowReward(game)) << "nothing is requested before the first show";
    kidoz.Init("house/publisher", "house/token");
    Tick();
    // Unlike the reward, the interstitial is ready at its first show, so it does not wait for a
    // refused call to start loading.
    KidozInterstitial interstitial(0);
    Tick();
    EXPECT_TRUE(reward.ShowReward(game));
    Tick(9);
    // The listener is passed straight to the adapter, with no manager in between, so the reward
    // counts without the extra delay.
    EXPECT_EQ(game.calls, 1);
    // The network shows one panel at a time, so the reward has to be closed before the
    // interstitial can open.
    net->PressClose();
    EXPECT_TRUE(interstitial.ShowInterstitial());
}

TEST_F(HouseAds, OrbisRewardCountsOnlyCompletedShowsAndUnitsReloadAtShowStart) {
    Start();
    OrbisAdData data;
    data.m_gameIdAndroid = "house/game";
    OrbisAdInterstitial interstitial(data);
    OrbisAdReward reward(data);
    Tick(2); // initialised, then loaded
    ASSERT_TRUE(interstitial.IsReady());
    ASSERT_TRUE(reward.IsReady()) << "a second initialisation under way is answered with the first";

    EXPECT_TRUE(interstitial.ShowInterstitial());
    Tick(2); // drawn, and the next ad loaded at show start
    EXPECT_TRUE(interstitial.IsReady());
    Close();

    CountingListener game;
    EXPECT_TRUE(reward.ShowReward(game));
    Close(); // skipped
    EXPECT_EQ(game.calls, 0);
    Tick();
    EXPECT_TRUE(reward.ShowReward(game));
    Tick(9);
    net->PressClose();
    EXPECT_EQ(game.calls, 1);
    EXPECT_TRUE(log.Contains("orbis ads Rewarded Ad Completed"));
}

TEST_F(HouseAds, AudienceSettingsFollowTheTargetAndTheStore) {
    struct Case {
        OrbisAdsAudienceTarget target;
        bool amazon;
        std::vector<std::string> metaData;
        bool logged;
    };
    // Only the family and mixed targets send metadata, the mode first. The non-family target sends
    // none but still logs, while the Amazon store skips both, so the log tells these two apart.
    for (const Case& c :
         {Case{OrbisAdsAudienceTarget::Family, false, {"privacy.mode=app", "user.nonbehavioral=true"}, true},
          Case{OrbisAdsAudienceTarget::Mixed, false, {"privacy.mode=mixed", "user.nonbehavioral=true"}, true},
          Case{OrbisAdsAudienceTarget::NonFamily, false, {}, true},
          Case{OrbisAdsAudienceTarget::Family, true, {}, false}}) {
        Start();
        log.Clear();
        OrbisAdsAudienceData audience;
        audience.m_audienceTarget = c.target;
        audience.Init(c.amazon);
        std::vector<std::string> sent;
        for (const auto& m : net->OrbisMetaData())
            sent.push_back(m.group + "." + m.key + "=" + m.value);
        EXPECT_EQ(sent, c.metaData);
        EXPECT_EQ(log.Contains("**** orbis ads init audience "), c.logged);
        // A new network per case starts with an empty metadata list.
        net.reset();
    }
}

TEST(HouseAdSettings, RunOverridesChangeOnlyWhatTheyName) {
    Platform::LogCapture log;
    Platform::HouseAdSettings s;
    // The result does not say whether the text could be read: "off" gives false, while the
    // unusable entries further down still give true and log a warning.
    EXPECT_FALSE(s.Override("off"));
    // The doubled comma leaves an empty entry, which is skipped without a warning.
    EXPECT_TRUE(s.Override("fill=0.25,load=0.5,,loadfail=1,showfail=0,countdown=2,watch=7,consent=silent"));
    EXPECT_FLOAT_EQ(s.m_fill, 0.25f);
    EXPECT_FLOAT_EQ(s.m_loadSeconds, 0.5f);
    EXPECT_FLOAT_EQ(s.m_loadFailure, 1);
    EXPECT_FLOAT_EQ(s.m_closeCountdown, 2);
    EXPECT_FLOAT_EQ(s.m_rewardSeconds, 7);
    EXPECT_FALSE(s.m_consentAnswers);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);

    // Covers text that is no number, a negative time, an unknown name, an unknown consent mode,
    // NaN and a name without a value. NaN deserves its own row because comparisons such as v < 0
    // are false for it, so a plain range check can let it through.
    for (const char* bad : {"fill=lots", "load=-1", "speed=3", "consent=maybe", "fill=nan", "fill"}) {
        log.Clear();
        EXPECT_TRUE(s.Override(bad));
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1) << bad;
    }
    EXPECT_FLOAT_EQ(s.m_fill, 0.25f) << "unusable values leave the setting alone";
    EXPECT_FLOAT_EQ(s.m_loadSeconds, 0.5f);
}
