#include "ads/AdMobInterstitial.h"

#include <memory>

#include "platform/AdSdks.h"
#include "platform/Log.h"

namespace Talvero {

namespace {
using Sdk = Platform::IAdmobSdk;
Sdk& Admob() {
    return *Platform::AdSdks::Current().admob;
}
} // namespace

AdMobInterstitial::AdMobInterstitial(const InterstitialAdmobData& data)
    : m_unitId(data.UnitId()), m_order(data.m_showOrder), m_tagForChild(data.m_setTagChild),
      m_alive(std::make_shared<bool>(true)) {
    Load();
}

AdMobInterstitial::~AdMobInterstitial() {
    *m_alive = false;
    if (m_interstitial) Admob().DestroyAd(m_interstitial);
}

void AdMobInterstitial::Load() {
    if (m_interstitial) {
        Admob().DestroyAd(m_interstitial);
        m_interstitial = 0;
    }
    Platform::AdRequest request;
    request.tagForChildDirectedTreatment = m_tagForChild;
    Admob().LoadFullScreen(
        Sdk::FullScreenKind::Interstitial, m_unitId, request,
        [this, alive = m_alive](const Sdk::LoadResult& result) {
            if (!*alive) return;
            if (!result.ad || !result.error.empty()) {
                Platform::Log::Error("interstitial ad failed to load an ad with error : " + result.error);
                return;
            }
            Platform::Log::Info("Interstitial ad loaded with response : " + result.responseInfo);
            m_interstitial = result.ad;
            Admob().SetOnClosed(m_interstitial, [this, alive] {
                if (*alive) Load();
            });
        });
}

bool AdMobInterstitial::ShowInterstitial() {
    Platform::Log::Info("****** try show admob interstitial ads : " + m_unitId);
    if (!m_interstitial || !Admob().CanShow(m_interstitial)) {
        Load();
        return false;
    }
    Platform::Log::Info("show admob ads");
    Admob().Show(m_interstitial, {});
    return true;
}

AdMobReward::AdMobReward(const RewardAdmobData& data)
    : m_tagForChild(data.m_setTagChild), m_unitID(data.UnitId()), m_order(data.m_showOrder),
      m_alive(std::make_shared<bool>(true)) {
    Load();
}

AdMobReward::~AdMobReward() {
    *m_alive = false;
    if (m_rewardedAd) Admob().DestroyAd(m_rewardedAd);
}

void AdMobReward::Load() {
    if (m_rewardedAd) {
        Admob().DestroyAd(m_rewardedAd);
        m_rewardedAd = 0;
    }
    Platform::AdRequest request;
    request.tagForChildDirectedTreatment = m_tagForChild;
    Admob().LoadFullScreen(
        Sdk::FullScreenKind::Rewarded, m_unitID, request,
        [this, alive = m_alive](const Sdk::LoadResult& result) {
            if (!*alive) return;
            if (!result.ad || !result.error.empty()) {
                Platform::Log::Info("Rewarded ad failed to load an ad with error : " + result.error);
                return;
            }
            Platform::Log::Info("Rewarded ad loaded with response : " + result.responseInfo);
            m_rewardedAd = result.ad;
            Admob().SetOnClosed(m_rewardedAd, [this, alive] {
                if (*alive) Load();
            });
        });
}

bool AdMobReward::ShowReward(IRewardAdListener& listener) {
    m_listener = &listener;
    if (!m_rewardedAd || !Admob().CanShow(m_rewardedAd)) {
        Load();
        return false;
    }
    Admob().Show(m_rewardedAd, [this, alive = m_alive] {
        if (*alive && m_listener) m_listener->OnRewarded();
    });
    return true;
}

} // namespace Talvero
