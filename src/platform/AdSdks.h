#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// What an ad request carries to a network.
struct AdRequest {
    bool tagForChildDirectedTreatment = false;
};

// What the consent request carries.
struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceIds;
};

// The mobile-ads SDK with its consent service. Handles of banners and full-screen ads are
// positive; 0 is none. Every callback arrives on the main thread inside the frame loop.
class IAdmobSdk {
  public:
    // An empty error means success.
    using Done = std::function<void(const std::string& error)>;
    enum class FullScreenKind { Interstitial, Rewarded };
    struct LoadResult {
        int ad = 0;
        std::string error;
        std::string responseInfo;
    };
    struct BannerEvents {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailed;
    };

    virtual ~IAdmobSdk() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, Done onUpdated) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Done onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;

    // An adaptive banner of the full screen width at the bottom of the screen.
    virtual int CreateBanner(const std::string& unitId, BannerEvents events) = 0;
    virtual void LoadBanner(int banner, const AdRequest& request) = 0;
    virtual void ShowBanner(int banner) = 0;
    virtual void HideBanner(int banner) = 0;
    virtual void DestroyBanner(int banner) = 0;

    virtual void LoadFullScreen(FullScreenKind kind, const std::string& unitId, const AdRequest& request,
                                std::function<void(const LoadResult&)> onAnswer) = 0;
    virtual bool CanShow(int ad) const = 0;
    // onEarned is called for a rewarded ad watched to the end.
    virtual void Show(int ad, std::function<void()> onEarned) = 0;
    virtual void SetOnClosed(int ad, std::function<void()> onClosed) = 0;
    virtual void DestroyAd(int ad) = 0;
};

// Receives the interstitial plug-in's event texts on the object registered as its listener.
class IAppLovinEventReceiver {
  public:
    virtual ~IAppLovinEventReceiver() = default;
    virtual void onAppLovinEventReceived(const std::string& ev) = 0;
};

// The interstitial plug-in that reports through event texts ("LOADEDINTER", "DISPLAYEDINTER",
// "HIDDENINTER", "LOADINTERFAILED") sent to a scene object found by name.
class IAppLovinSdk {
  public:
    virtual ~IAppLovinSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetUnityAdListener(const std::string& objectName) = 0;
    virtual void PreloadInterstitial() = 0;
    virtual bool HasPreloadedInterstitial() const = 0;
    virtual void ShowInterstitial() = 0;
};

// The plug-in with interstitials and rewarded ads that reports through subscribed events.
class IKidozSdk {
  public:
    using Event = std::function<void()>;
    using MessageEvent = std::function<void(const std::string& message)>;
    virtual ~IKidozSdk() = default;
    virtual void Create() = 0;
    virtual void Init(const std::string& publisherId, const std::string& securityToken) = 0;
    virtual void OnInitSuccess(Event ev) = 0;

    virtual void LoadInterstitial(bool autoShow) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void OnInterstitialClosed(Event ev) = 0;
    virtual void OnInterstitialLoadFailed(MessageEvent ev) = 0;

    virtual void LoadRewarded(bool autoShow) = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual void ShowRewarded() = 0;
    virtual void OnRewardedDone(Event ev) = 0;
    virtual void OnRewardedClosed(Event ev) = 0;
};

enum class OrbisAdsShowCompletionState { Skipped, Completed, Unknown };

class IOrbisAdsInitializationListener {
  public:
    virtual ~IOrbisAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class IOrbisAdsLoadListener {
  public:
    virtual ~IOrbisAdsLoadListener() = default;
    virtual void OnAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                   const std::string& message) = 0;
};

class IOrbisAdsShowListener {
  public:
    virtual ~IOrbisAdsShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, OrbisAdsShowCompletionState state) = 0;
};

// The engine maker's ad network: placements loaded and shown by id, listener interfaces.
class IOrbisAdsSdk {
  public:
    virtual ~IOrbisAdsSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            IOrbisAdsInitializationListener* listener) = 0;
    virtual void Load(const std::string& placementId, IOrbisAdsLoadListener* listener) = 0;
    virtual void Show(const std::string& placementId, IOrbisAdsShowListener* listener) = 0;
    // A named settings group with one key set to a value.
    virtual void SetMetaData(const std::string& group, const std::string& key, const std::string& value) = 0;
};

// The ad SDKs the adapters talk to. Until a network is installed every SDK is silent: it takes
// every call and never answers, like a device without that network.
struct AdSdks {
    IAdmobSdk* admob = nullptr;
    IAppLovinSdk* appLovin = nullptr;
    IKidozSdk* kidoz = nullptr;
    IOrbisAdsSdk* orbis = nullptr;

    static const AdSdks& Current();
    // Null members fall back to the silent SDKs.
    static void Install(const AdSdks& sdks);
    static void Reset() { Install({}); }
};

} // namespace Platform
