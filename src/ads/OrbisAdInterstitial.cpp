/*
 * Runs the load and show cycle for one placement per unit, with m_ready as its state. When
 * initialisation completes, Load requests an ad, OnAdsAdLoaded raises the flag, and TryShow clears
 * it and shows; the start or failure of that show triggers the next Load. The interstitial and the
 * reward differ in their text table, and the reward also forwards completed views to its listener.
 */
#include "ads/OrbisAdInterstitial.h"

#include "platform/Log.h"
#include "util/StringExt.h"

namespace Talvero {

namespace {
Platform::IOrbisAdsSdk& Orbis() {
    return *Platform::AdSdks::Current().orbis;
}

// Units keep a reference to their table, not a copy, so it has to outlive them.
const COrbisAdUnit::Texts InterstitialTexts{
    "video",
    "orbis ads : init interstitial ads",
    "orbis ads : init interstitial ads completed",
    "orbis ads : orbis interstitial ads init failed ",
    "orbis ads : try to load orbis interstitial ads",
    "orbis ads : orbis interstitial ads is alreay loaded",
    "orbis ads : orbis interstitial ads failed to load ",
    "orbis ads : try show orbis interstitial ads",
    "orbis ads : Error showing interstitial orbis Ad Unit ",
};

const COrbisAdUnit::Texts RewardTexts{
    "rewardedVideo",
    "orbis ads : init rewarded ads",
    "orbis ads : init rewarded ads complete",
    "orbis ads : orbis rewarded ads init failed ",
    "orbis ads : try to load rewarded ads",
    "orbis ads : rewarded ads is alreay loaded",
    "orbis ads : rewarded failed to load ",
    "orbis ads : try show orbis rewarded ads",
    "orbis ads : Error showing rewarded Ad Unit ",
};
} // namespace

void OrbisAdsAudienceData::Init(bool isAmazon) const {
    if (isAmazon) return;
    const char* name = m_audienceTarget == OrbisAdsAudienceTarget::Family  ? "Family"
                       : m_audienceTarget == OrbisAdsAudienceTarget::Mixed ? "Mixed"
                                                                           : "NonFamily";
    Platform::Log::Info(std::string("**** orbis ads init audience ") + name);
    // Mixed gives "mixed" and Family gives "app"; NonFamily leaves mode null, so neither metadata
    // value is sent.
    const char* mode = nullptr;
    if (m_audienceTarget == OrbisAdsAudienceTarget::Mixed)
        mode = "mixed";
    else if (m_audienceTarget == OrbisAdsAudienceTarget::Family)
        mode = "app";
    if (!mode) return;
    Orbis().SetMetaData("privacy", "mode", mode);
    Orbis().SetMetaData("user", "nonbehavioral", "true");
}

COrbisAdUnit::COrbisAdUnit(const OrbisAdData& adData, const Texts& texts)
    : m_order(adData.m_showOrder), m_texts(texts) {
    // With the network already up, this unit does not register for the completion callback, so
    // nothing loads here; the first TryShow requests the ad and returns false.
    if (Orbis().IsInitialized()) return;
    Platform::Log::Info(m_texts.init);
    Orbis().Initialize(adData.GameId(), false, this);
}

void COrbisAdUnit::OnInitializationComplete() {
    Platform::Log::Info(m_texts.initCompleted);
    Load();
}

void COrbisAdUnit::OnInitializationFailed(const std::string&, const std::string& message) {
    // No retry here; a later TryShow still calls Load.
    Platform::Log::Info(m_texts.initFailed + message);
}

void COrbisAdUnit::Load() {
    Platform::Log::Info(m_texts.tryLoad);
    if (m_ready) {
        Platform::Log::Info(m_texts.alreadyLoaded);
        return;
    }
    Orbis().Load(m_texts.placement, this);
}

void COrbisAdUnit::OnAdsAdLoaded(const std::string& placementId) {
    // Loads of another placement leave the flag alone.
    if (StringExt::IsEqual(placementId, m_texts.placement)) m_ready = true;
}

void COrbisAdUnit::OnAdsFailedToLoad(const std::string&, const std::string&, const std::string& message) {
    Platform::Log::Info(m_texts.loadFailed + message);
}

bool COrbisAdUnit::TryShow() {
    Platform::Log::Info(m_texts.tryShow);
    if (!m_ready) {
        Load();
        return false;
    }
    // Must drop before Show: OnShowStart calls Load, which returns early while m_ready is true,
    // and the next ad would not be requested.
    m_ready = false;
    Orbis().Show(m_texts.placement, this);
    return true;
}

void COrbisAdUnit::OnShowStart(const std::string&) {
    Load();
}

void COrbisAdUnit::OnShowFailure(const std::string& placementId, const std::string& error,
                                 const std::string& message) {
    Platform::Log::Info(m_texts.showError + placementId + ": " + error + " - " + message);
    Load();
}

OrbisAdInterstitial::OrbisAdInterstitial(const OrbisAdData& adData)
    : COrbisAdUnit(adData, InterstitialTexts) {}

OrbisAdReward::OrbisAdReward(const OrbisAdData& adData) : COrbisAdUnit(adData, RewardTexts) {}

bool OrbisAdReward::ShowReward(IRewardAdListener& listener) {
    // Stored before TryShow so that a completion can find it; it stays stored when no ad was
    // ready.
    m_listener = &listener;
    return TryShow();
}

void OrbisAdReward::OnShowComplete(const std::string& placementId,
                                   Platform::OrbisAdsShowCompletionState state) {
    if (placementId != "rewardedVideo" || state != Platform::OrbisAdsShowCompletionState::Completed) return;
    Platform::Log::Info("orbis ads Rewarded Ad Completed");
    if (IRewardAdListener* listener = m_listener) {
        // Cleared before the call, so one stored listener is rewarded at most once, and a
        // ShowReward made from OnRewarded keeps the listener it sets.
        m_listener = nullptr;
        listener->OnRewarded();
    }
}

} // namespace Talvero
