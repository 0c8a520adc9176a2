/*
 * Keeps the process-wide set of ad SDK pointers and makes sure none of them is null. Install
 * copies the given set, fills each empty slot with one shared do-nothing object and replaces the
 * stored set; Current returns a reference to it, so callers can call through a member without a
 * null check. The pointers are not owned: an installed SDK has to live until another Install or
 * Reset replaces it.
 */
#include "platform/AdSdks.h"

namespace Platform {

namespace {

// Takes every call and never answers.
class SilentAdSdks final : public IAdmobSdk, public IAppLovinSdk, public IKidozSdk, public IOrbisAdsSdk {
  public:
    // The callback is dropped rather than called with an error, so a caller that goes on only from
    // its callback stays where it is.
    void RequestConsentInfoUpdate(const ConsentRequest&, Done) override {}
    void LoadAndShowConsentFormIfRequired(Done) override {}
    bool CanRequestAds() const override { return false; }
    void Initialize(std::function<void()>) override {}
    int CreateBanner(const std::string&, BannerEvents) override { return 0; }
    void LoadBanner(int, const AdRequest&) override {}
    void ShowBanner(int) override {}
    void HideBanner(int) override {}
    void DestroyBanner(int) override {}
    void LoadFullScreen(FullScreenKind, const std::string&, const AdRequest&,
                        std::function<void(const LoadResult&)>) override {}
    bool CanShow(int) const override { return false; }
    void Show(int, std::function<void()>) override {}
    void SetOnClosed(int, std::function<void()>) override {}
    void DestroyAd(int) override {}

    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    void SetUnityAdListener(const std::string&) override {}
    void PreloadInterstitial() override {}
    bool HasPreloadedInterstitial() const override { return false; }
    void ShowInterstitial() override {}

    void Create() override {}
    void Init(const std::string&, const std::string&) override {}
    void OnInitSuccess(Event) override {}
    void LoadInterstitial(bool) override {}
    bool IsInterstitialLoaded() const override { return false; }
    void OnInterstitialClosed(Event) override {}
    void OnInterstitialLoadFailed(MessageEvent) override {}
    void LoadRewarded(bool) override {}
    bool IsRewardedLoaded() const override { return false; }
    void ShowRewarded() override {}
    void OnRewardedDone(Event) override {}
    void OnRewardedClosed(Event) override {}

    bool IsInitialized() const override { return false; }
    void Initialize(const std::string&, bool, IOrbisAdsInitializationListener*) override {}
    void Load(const std::string&, IOrbisAdsLoadListener*) override {}
    void Show(const std::string&, IOrbisAdsShowListener*) override {}
    void SetMetaData(const std::string&, const std::string&, const std::string&) override {}
};

// One object can stand in for all four SDKs because it holds no state. It is built on first use,
// so it is ready whenever Installed needs it.
SilentAdSdks& Silent() {
    static SilentAdSdks s;
    return s;
}

AdSdks WithFallbacks(const AdSdks& sdks) {
    AdSdks out = sdks;
    if (!out.admob) out.admob = &Silent();
    if (!out.appLovin) out.appLovin = &Silent();
    if (!out.kidoz) out.kidoz = &Silent();
    if (!out.orbis) out.orbis = &Silent();
    return out;
}

AdSdks& Installed() {
    static AdSdks s = WithFallbacks({});
    return s;
}

} // namespace

const AdSdks& AdSdks::Current() {
    return Installed();
}

void AdSdks::Install(const AdSdks& sdks) {
    // The whole set is replaced, not merged: installing only admob turns the other three silent
    // even if an earlier call had set them.
    Installed() = WithFallbacks(sdks);
}

} // namespace Platform
