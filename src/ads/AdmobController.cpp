/*
 * Runs AdMob's start-up as a chain of SDK callbacks: optional consent update, consent form,
 * initialization, then the banner and the adapters for the two managers. A consent error, or a
 * refusal to allow ad requests, ends the chain there, so nothing is created. Callbacks check a
 * shared flag before touching the controller, because the SDK may answer after it is gone. OnStart
 * begins the chain, and SetSystemFunc should come before it so that the banner callbacks see the
 * game's own conditions.
 */
#include "ads/AdmobController.h"

#include "ads/AdInterstitialManager.h"
#include "ads/AdRewardManager.h"
#include "platform/AdSdks.h"
#include "platform/Log.h"

namespace Talvero {

namespace {
Platform::IAdmobSdk& Admob() {
    return *Platform::AdSdks::Current().admob;
}

// Cuts white space at both ends and keeps it inside: " ab c\n" has its first other character at 1
// and its last at 4, so 4 - 1 + 1 = 4 characters remain, "ab c". A blank string gives an empty
// one.
std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}
} // namespace

AdmobController::AdmobController(AdInterstitialManager* interstitialManager, AdRewardManager* rewardManager,
                                 BannerAdmobData bannerAdmobData, InterstitialAdmobData interstitialAdmobData,
                                 RewardAdmobData rewardAdmobData, bool isHideBanner, bool isHideBannerInMenu)
    : m_hideBanner(isHideBanner), m_hideBannerInMenu(isHideBannerInMenu),
      m_bannerAdmobData(std::move(bannerAdmobData)),
      m_interstitialAdmobData(std::move(interstitialAdmobData)),
      m_rewardAdmobData(std::move(rewardAdmobData)), m_interstitialManager(interstitialManager),
      m_rewardManager(rewardManager), IsInHideBannerScene([] { return false; }),
      ShouldShowAds([] { return true; }), m_alive(std::make_shared<bool>(true)) {}

AdmobController::~AdmobController() {
    *m_alive = false;
    DestroyBanner();
}

void AdmobController::SetSystemFunc(std::function<bool()> funcIsInHideBannerScene,
                                    std::function<bool()> funcShouldShowAds) {
    // An empty function is skipped and the current one stays, since calling an empty std::function
    // throws.
    if (funcIsInHideBannerScene) IsInHideBannerScene = std::move(funcIsInHideBannerScene);
    if (funcShouldShowAds) ShouldShowAds = std::move(funcShouldShowAds);
}

// One tagged record out of the three is enough to tag the whole consent request.
bool AdmobController::TagForChild() const {
    return m_bannerAdmobData.m_setTagChild || m_interstitialAdmobData.m_setTagChild ||
           m_rewardAdmobData.m_setTagChild;
}

void AdmobController::OnStart(bool admobGDPRActive, const AdmobTestConfig* testConfig) {
    // Without the consent flow the SDK is initialized at once, and testConfig is not used.
    if (!admobGDPRActive) {
        InitAdmob();
        return;
    }
    Platform::ConsentRequest request;
    // A game for children asks as one: its records' child tag marks the user as under the age of consent.
    request.tagForUnderAgeOfConsent = TagForChild();
    // Test mode makes the consent request act as if the device were in the EEA, so the form can be
    // tried elsewhere.
    if (testConfig && testConfig->m_testOn) {
        request.debugGeographyEea = true;
        request.testDeviceIds.push_back(testConfig->m_testDeviceID);
    }
    Admob().RequestConsentInfoUpdate(request, [this, alive = m_alive](const std::string& error) {
        if (!*alive) return;
        Platform::Log::Info("admob consent updated");
        if (!error.empty()) return Platform::Log::Error("admob consent error " + error);
        Platform::Log::Info("admob can if required form?");
        Admob().LoadAndShowConsentFormIfRequired([this, alive](const std::string& formError) {
            if (!*alive) return;
            if (!formError.empty()) return Platform::Log::Error("admob form error " + formError);
            Platform::Log::Info("admob check can request ads");
            if (!Admob().CanRequestAds()) return;
            Platform::Log::Info("admob can req ad! start init admob");
            InitAdmob();
        });
    });
}

void AdmobController::InitAdmob() {
    Admob().Initialize([this, alive = m_alive] {
        if (!*alive) return;
        Platform::Log::Info("admob init done");
        OnInitialized();
    });
}

void AdmobController::OnInitialized() {
    m_initialized = true;
    // With the banner hidden for good none is created; m_banner stays 0 and ShowBanner does
    // nothing.
    if (!m_hideBanner) {
        Platform::IAdmobSdk::BannerEvents events;
        events.onLoaded = [this, alive = m_alive] {
            if (*alive) OnBannerLoaded();
        };
        events.onFailed = [this, alive = m_alive](const std::string& message) {
            if (*alive) OnBannerFailed(message);
        };
        m_banner = Admob().CreateBanner(Trimmed(m_bannerAdmobData.m_unitIdAndroid), std::move(events));
        Platform::AdRequest request;
        request.tagForChildDirectedTreatment = m_bannerAdmobData.m_setTagChild;
        Admob().LoadBanner(m_banner, request);
    }
    if (m_rewardAdmobData.m_shouldLoad && m_rewardManager) {
        m_reward = std::make_unique<AdMobReward>(m_rewardAdmobData);
        // The manager gets a plain pointer while ownership stays here, so the adapter lives only
        // as long as this controller.
        m_rewardManager->Add(m_reward.get());
    }
    if (m_interstitialAdmobData.m_shouldLoad && m_interstitialManager) {
        m_interstitial = std::make_unique<AdMobInterstitial>(m_interstitialAdmobData);
        m_interstitialManager->Add(m_interstitial.get());
    }
}

void AdmobController::OnBannerLoaded() {
    // The answer may have changed since the banner was requested, so it is asked again on arrival.
    if (!ShouldShowAds()) {
        DestroyBanner();
        return;
    }
    // Set before the call below, because ShowBanner returns early while it is false.
    BannerLoaded = true;
    if (IsInHideBannerScene()) ShowBanner(false);
}

void AdmobController::OnBannerFailed(const std::string& message) {
    Platform::Log::Info("*****load admob banner  failed : " + message + " " +
                        m_bannerAdmobData.m_unitIdAndroid);
    // A failure after an earlier success keeps the banner that already loaded; only one that has
    // never loaded is dropped.
    if (!BannerLoaded) DestroyBanner();
}

void AdmobController::DestroyBannerView(int banner) {
    if (!banner) return;
    Admob().HideBanner(banner);
    Admob().DestroyBanner(banner);
}

void AdmobController::DestroyBanner() {
    DestroyBannerView(m_banner);
    // Zeroing the handle makes a second call harmless, such as the destructor's after a failed
    // load.
    m_banner = 0;
}

void AdmobController::ShowBanner(bool flag) {
    // BannerLoaded stays true after DestroyBanner, so the handle is checked as well.
    if (!BannerLoaded || !m_banner) return;
    // Hiding is unconditional, while showing also needs ShouldShowAds to agree at that moment.
    if (!flag)
        Admob().HideBanner(m_banner);
    else if (ShouldShowAds())
        Admob().ShowBanner(m_banner);
    Platform::Log::Info(std::string("toggle admob banner ") + (flag ? "True" : "False"));
}

} // namespace Talvero
