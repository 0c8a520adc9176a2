/*
 * Sets up the sound, ads and aisle descriptions that scenes share. StartSystem looks up the
 * managers, applies the stored volume, begins the background sound and ends with StartAds, which
 * owns the ad adapters and gives the managers raw pointers to them. Scene changes update
 * m_currentScene, which the AdMob controller reads back through a callback. Aisles are loaded on
 * first request and then served from a map by id. A manager that is not found stays null, and the
 * calls made on it here are skipped.
 */
#include "game/LarkmoorSystem.h"

#include "ads/AdInterstitialManager.h"
#include "ads/AdRewardManager.h"
#include "ads/AdSystem.h"
#include "ads/AdmobController.h"
#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "game/Constants.h"
#include "game/LarkmoorAisle.h"
#include "platform/AdSdks.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdPersister.h"
#include "rating/RateGameManager.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorSystem);

// Defined here because the header only forward-declares types it holds in unique_ptr, and deleting
// those needs the full types.
LarkmoorSystem::LarkmoorSystem() = default;
LarkmoorSystem::~LarkmoorSystem() = default;

void LarkmoorSystem::Fields(Platform::FieldVisitor& v) {
    PtdSystem::Fields(v);
    v.Field("m_moreGamesAndroid", m_moreGamesAndroid);
    v.Field("m_moreGamesIOS", m_moreGamesIOS);
    v.Field("m_kidozData", m_kidozData);
    v.Field("m_orbisAdsAudience", m_orbisAdsAudience);
    v.Field("m_rewardOrbis", m_rewardOrbis);
    v.Field("m_rewardAdmob", m_rewardAdmob);
    v.Field("m_rewardKidoz", m_rewardKidoz);
    v.Field("m_interstitialAdsFrequency", m_interstitialAdsFrequency);
    v.Field("m_interstitialKidoz", m_interstitialKidoz);
    v.Field("m_interstitialAdmob", m_interstitialAdmob);
    v.Field("m_interstitialAppLovin", m_interstitialAppLovin);
    v.Field("m_interstitialOrbis", m_interstitialOrbis);
    v.Field("m_hideBanner", m_hideBanner);
    v.Field("m_bannerAdmob", m_bannerAdmob);
}

void LarkmoorSystem::StartSystem(Talvero::TalEngine& gameEngine) {
    PtdSystem::StartSystem(gameEngine);

    m_persisters = gameEngine.GetSystem<Talvero::GamePersisters>();
    m_ptdPersister = gameEngine.FindPersister<Talvero::PtdPersister>();
    auto* audio = gameEngine.GetSystem<Talvero::AudioSystem>();
    m_sfxManager = audio ? audio->GetManager<Talvero::SfxManager>() : nullptr;
    // The music of the play scenes follows the sound switch too.
    m_bgmManager = audio ? audio->GetManager<Talvero::BgmManager>() : nullptr;
    if (m_sfxManager && m_ptdPersister) m_sfxManager->SetVolume(m_ptdPersister->SoundVolume());
    if (m_bgmManager && m_ptdPersister) m_bgmManager->SetVolume(m_ptdPersister->SoundVolume());

    // A background sound that is already playing is left alone, so it does not play twice;
    // m_currentBGM then stays empty.
    if (m_sfxManager && !m_sfxManager->IsSoundPlaying(Constants::SfxBackground)) {
        m_sfxManager->PlaySound(Constants::SfxBackground, -1, 0, false);
        m_currentBGM = Constants::SfxBackground;
    }

    StartAds(gameEngine);
}

void LarkmoorSystem::StartAds(Talvero::TalEngine& gameEngine) {
    m_rateGameManager = gameEngine.GetSystem<Talvero::RateGameManager>();
    auto* adSystem = gameEngine.GetSystem<Talvero::AdSystem>();
    m_interstitialManager = adSystem ? adSystem->GetManager<Talvero::AdInterstitialManager>() : nullptr;
    auto* rewardManager = adSystem ? adSystem->GetManager<Talvero::AdRewardManager>() : nullptr;
    if (!adSystem) Platform::Log::Info("larkmoor system: no ad system, the game runs without ads");

    m_orbisAdsAudience.Init(IsAmazon);
    // The pointer is taken before the move. Moving the unique_ptr does not move the object, so the
    // manager's pointer stays valid while m_rewards owns it.
    auto addReward = [&](std::unique_ptr<Talvero::IReward> reward) {
        if (rewardManager) rewardManager->Add(reward.get());
        m_rewards.push_back(std::move(reward));
    };
    // Captures only this and no locals of StartAds, because the Kidoz success callback below keeps
    // a copy that can run after StartAds has returned.
    auto addInterstitial = [this](std::unique_ptr<Talvero::IInterstitial> interstitial) {
        if (m_interstitialManager) m_interstitialManager->Add(interstitial.get());
        m_interstitials.push_back(std::move(interstitial));
    };
    const Platform::AdSdks& sdks = Platform::AdSdks::Current();
    if (m_rewardOrbis.m_shouldLoad) {
        sdks.orbis->Initialize(m_rewardOrbis.GameId(), false, nullptr);
        addReward(std::make_unique<Talvero::OrbisAdReward>(m_rewardOrbis));
    }
    if (m_rewardAdmob.m_shouldLoad) addReward(std::make_unique<Talvero::AdMobReward>(m_rewardAdmob));
    if (m_kidozData.m_shouldLoad) {
        sdks.kidoz->Create();
        addReward(std::make_unique<Talvero::KidozReward>(m_rewardKidoz.m_showOrder));
    }
    // A manager that is already initialised keeps its frequency and gets no adapters from here,
    // and the Kidoz Init is skipped with them.
    if (m_interstitialManager && !m_interstitialManager->HasInitialized()) {
        m_interstitialManager->Init(m_interstitialAdsFrequency);
        if (m_kidozData.m_shouldLoad) {
            sdks.kidoz->Init(m_kidozData.m_publisherId, m_kidozData.m_securityToken);
            sdks.kidoz->OnInitSuccess([this, addInterstitial] {
                Platform::Log::Info("kidoz init success, init interstitial");
                addInterstitial(
                    std::make_unique<Talvero::KidozInterstitial>(m_interstitialKidoz.m_showOrder));
            });
        }
        if (m_interstitialAppLovin.m_shouldLoad)
            addInterstitial(std::make_unique<Talvero::AppLovinInterstitial>(
                m_interstitialAppLovin.m_unitId, m_interstitialAppLovin.m_showOrder));
        if (m_interstitialOrbis.m_shouldLoad)
            addInterstitial(std::make_unique<Talvero::OrbisAdInterstitial>(m_interstitialOrbis));
    }

    // Built even without an ad system, with null managers then, so Admob() is not null once
    // StartAds has run.
    m_admobController = std::make_unique<Talvero::AdmobController>(
        m_interstitialManager, rewardManager, m_bannerAdmob, m_interstitialAdmob, Talvero::RewardAdmobData{},
        m_hideBanner, false);
    // Handed over as a function, so the controller gets the scene and menu setting of the moment
    // it asks, not those of the start.
    m_admobController->SetSystemFunc([this] { return IsInHideBannerScene(); }, [] { return true; });
    m_admobController->OnStart(m_admobGDPRActive, adSystem ? &adSystem->m_admobTestConfig : nullptr);
}

void LarkmoorSystem::OnChangeScene(int index) {
    PtdSystem::OnChangeScene(index);
    bool ratePromptDue = IsRatePromptDue();
    m_currentScene = index;
    // A scene change with the rating prompt due does not count towards the next interstitial.
    // Without a rate manager the prompt is never due, so each change counts.
    if (!ratePromptDue && m_interstitialManager) m_interstitialManager->AddInterval();
}

bool LarkmoorSystem::IsRatePromptDue() const {
    return m_rateGameManager && m_rateGameManager->IsExceedCounter() && !m_rateGameManager->IsStopShowRate();
}

void LarkmoorSystem::DestroyBanner(int banner) {
    Talvero::AdmobController::DestroyBannerView(banner);
}

bool LarkmoorSystem::IsSoundOn() const {
    return m_sfxManager && m_sfxManager->Volume() > 0;
}

// Knows only full volume and none: a stored volume of 0.4 becomes 1 after switching the sound off
// and on.
void LarkmoorSystem::SetIsSoundOn(bool on) {
    if (m_sfxManager) m_sfxManager->SetVolume(on ? 1.0f : 0.0f);
    if (m_bgmManager) m_bgmManager->SetVolume(on ? 1.0f : 0.0f);
}

void LarkmoorSystem::ShowBanner(bool flag) {
    Platform::Log::Info(flag ? kShowBannerText : kHideBannerText);
    if (m_admobController) m_admobController->ShowBanner(flag);
}

LarkmoorAisle* LarkmoorSystem::GetAisleData(std::string_view id) {
    if (auto it = m_aisles.find(id); it != m_aisles.end()) return it->second;

    std::string path = "aisles/" + std::string(id);
    LarkmoorAisle* aisle = nullptr;
    if (Platform::ObjectTemplate* tmpl = Platform::Runtime::Current().GetResources().LoadTemplate(path)) {
        if (!m_aisleHolder) m_aisleHolder = std::make_unique<Platform::SceneObject>("Aisles");
        Platform::SceneObject* obj = Platform::Instantiate(*tmpl, m_aisleHolder.get());
        aisle = obj ? obj->GetComponent<LarkmoorAisle>() : nullptr;
    }
    // A failure is not entered in the map, so the next request for the same id tries to load it
    // again and logs again.
    if (!aisle) {
        Platform::Log::Error("no aisle description at " + path);
        return nullptr;
    }
    m_aisles.emplace(std::string(id), aisle);
    return aisle;
}

void LarkmoorSystem::InitAisleData(std::string_view id) {
    // An aisle that is already loaded is only switched to; it is the same object, in the state
    // earlier scenes left it.
    m_aisleData = GetAisleData(id);
}

} // namespace Larkmoor
