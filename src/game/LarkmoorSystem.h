#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdmobData.h"
#include "ads/AppLovinInterstitial.h"
#include "ads/KidozInterstitial.h"
#include "ads/OrbisAdInterstitial.h"
#include "pretend/PtdSystem.h"
#include "pretend/components/PtdStopAllSfx.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {
class GamePersisters;
class PtdPersister;
class BgmManager;
class SfxManager;
class AdInterstitialManager;
class AdmobController;
class IInterstitial;
class IReward;
class RateGameManager;
} // namespace Talvero

namespace Larkmoor {

class LarkmoorAisle;

// The supermarket's global system: its settings, the menu music, the description of the aisle
// the current scene plays, and the questions scenes ask (sound on, banner hidden, which music).
class LarkmoorSystem : public Talvero::PtdSystem, public Talvero::IBackgroundMusicSource {
  public:
    // Written by ShowBanner before the banner is shown or hidden.
    static constexpr std::string_view kShowBannerText = "show banner";
    static constexpr std::string_view kHideBannerText = "hide banner";

    LarkmoorSystem();
    ~LarkmoorSystem() override;

    void Fields(Platform::FieldVisitor& v) override;

    void StartSystem(Talvero::TalEngine& gameEngine) override;
    void OnChangeScene(int index) override;

    // The sound manager's volume is above 0. Not saved anywhere.
    bool IsSoundOn() const;
    void SetIsSoundOn(bool on);

    void ShowBanner(bool flag);
    void HideBannerInMenu(bool isHide) { m_isShowBannerOnMenu = !isHide; }
    // The menu (build index 0) while the menu hides the banner.
    bool IsInHideBannerScene() const { return m_currentScene == 0 && !m_isShowBannerOnMenu; }

    // Loads "aisles/" + id as the current aisle; a missing one leaves no current aisle.
    void InitAisleData(std::string_view id);
    // The current aisle, or null.
    LarkmoorAisle* GetAisleData() const { return m_aisleData; }
    // The aisle "aisles/" + id without making it current; null when there is none.
    LarkmoorAisle* GetAisleData(std::string_view id);

    // Hides the banner view, then destroys it; nothing for no view.
    void DestroyBanner(int banner);

    // The music this system started; empty when it started none.
    const std::string& GetCurrentBGM() const override { return m_currentBGM; }
    const std::string& MoreGamesLink() const { return m_moreGamesAndroid; }

    // Null until the ad set-up has run.
    Talvero::AdmobController* Admob() const { return m_admobController.get(); }
    Talvero::AdInterstitialManager* InterstitialManager() const { return m_interstitialManager; }

    Talvero::SfxManager* SoundManager() const { return m_sfxManager; }
    int CurrentScene() const { return m_currentScene; }

    std::string m_moreGamesAndroid = "https://play.google.com/store/apps/developer?id=Larkmoor+Kids";
    std::string m_moreGamesIOS = "https://apps.apple.com/developer/larkmoor-kids/id0000000000";

    Talvero::KidozData m_kidozData;
    Talvero::OrbisAdsAudienceData m_orbisAdsAudience;
    Talvero::OrbisAdData m_rewardOrbis;
    Talvero::RewardAdmobData m_rewardAdmob;
    Talvero::RewardKidozData m_rewardKidoz;
    int m_interstitialAdsFrequency = 3;
    Talvero::InterstitialKidozData m_interstitialKidoz;
    Talvero::InterstitialAdmobData m_interstitialAdmob;
    Talvero::InterstitialAppLovinData m_interstitialAppLovin;
    Talvero::OrbisAdData m_interstitialOrbis;
    bool m_hideBanner = false;
    Talvero::BannerAdmobData m_bannerAdmob;

    bool m_isShowBannerOnMenu = false;
    // In memory only; the game itself does not use it.
    bool HasEnteredMap = false;

  private:
    Talvero::SfxManager* m_sfxManager = nullptr;
    Talvero::BgmManager* m_bgmManager = nullptr;
    Talvero::GamePersisters* m_persisters = nullptr;
    Talvero::PtdPersister* m_ptdPersister = nullptr;
    void StartAds(Talvero::TalEngine& gameEngine);
    // The rate prompt has counted enough and has not been ended for good.
    bool IsRatePromptDue() const;

    Talvero::AdInterstitialManager* m_interstitialManager = nullptr;
    Talvero::RateGameManager* m_rateGameManager = nullptr;
    std::unique_ptr<Talvero::AdmobController> m_admobController;
    // The networks' adapters; the managers hold them by pointer.
    std::vector<std::unique_ptr<Talvero::IInterstitial>> m_interstitials;
    std::vector<std::unique_ptr<Talvero::IReward>> m_rewards;
    LarkmoorAisle* m_aisleData = nullptr;
    int m_currentScene = 0;
    std::string m_currentBGM;

    // Loaded aisle descriptions live here, outside every scene, for the whole run.
    std::unique_ptr<Platform::SceneObject> m_aisleHolder;
    std::map<std::string, LarkmoorAisle*, std::less<>> m_aisles;
};

} // namespace Larkmoor
