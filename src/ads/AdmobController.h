#pragma once
#include <functional>
#include <memory>

#include "ads/AdMobInterstitial.h"
#include "ads/AdmobData.h"

namespace Talvero {

class AdInterstitialManager;
class AdRewardManager;

// Brings up AdMob: the consent flow when the game asks for it, then the SDK, the banner at the
// bottom of the screen and the AdMob adapters of the two managers.
class AdmobController {
  public:
    AdmobController(AdInterstitialManager* interstitialManager, AdRewardManager* rewardManager,
                    BannerAdmobData bannerAdmobData, InterstitialAdmobData interstitialAdmobData,
                    RewardAdmobData rewardAdmobData, bool isHideBanner, bool isHideBannerInMenu);
    ~AdmobController();
    AdmobController(const AdmobController&) = delete;
    AdmobController& operator=(const AdmobController&) = delete;

    void SetSystemFunc(std::function<bool()> funcIsInHideBannerScene,
                       std::function<bool()> funcShouldShowAds);
    // testConfig may be null.
    void OnStart(bool admobGDPRActive, const AdmobTestConfig* testConfig);
    void ShowBanner(bool flag);

    // Hides a banner view, then destroys it; nothing for no view (0).
    static void DestroyBannerView(int banner);

    bool BannerLoaded = false;
    bool HasBanner() const { return m_banner != 0; }
    bool IsInitialized() const { return m_initialized; }
    AdMobInterstitial* Interstitial() const { return m_interstitial.get(); }
    AdMobReward* Reward() const { return m_reward.get(); }

  private:
    void InitAdmob();
    void OnInitialized();
    void OnBannerLoaded();
    void OnBannerFailed(const std::string& message);
    void DestroyBanner();
    // The child-directed tag of the game's AdMob records.
    bool TagForChild() const;

    bool m_hideBanner;
    bool m_hideBannerInMenu;
    int m_banner = 0;
    BannerAdmobData m_bannerAdmobData;
    InterstitialAdmobData m_interstitialAdmobData;
    RewardAdmobData m_rewardAdmobData;
    AdInterstitialManager* m_interstitialManager;
    AdRewardManager* m_rewardManager;
    std::function<bool()> IsInHideBannerScene;
    std::function<bool()> ShouldShowAds;
    std::unique_ptr<AdMobInterstitial> m_interstitial;
    std::unique_ptr<AdMobReward> m_reward;
    bool m_initialized = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace Talvero
