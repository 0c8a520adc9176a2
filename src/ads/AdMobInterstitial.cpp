/*
 * Keeps one AdMob interstitial and one rewarded ad loaded through a shared load routine. An ad is
 * held as an integer handle, with 0 for none. A load fills the handle when the SDK answers, and
 * closing the ad runs the owner's Load again, which destroys the old ad and requests the next.
 * Callbacks can outlive the adapter, so each holds a shared flag that the destructor clears.
 */
#include "ads/AdMobInterstitial.h"

#include <functional>
#include <memory>

#include "platform/AdSdks.h"
#include "platform/Log.h"

namespace Talvero {

namespace {
using Sdk = Platform::IAdmobSdk;
Sdk& Admob() {
    return *Platform::AdSdks::Current().admob;
}

// What one kind of full-screen ad logs about its loads: the failure (at its level, followed by
// the error) and the success (followed by the response).
struct LoadTexts {
    Platform::LogLevel failLevel;
    const char* failed;
    const char* loaded;
};

// Drops the ad in slot and loads a new one of that kind into it; a loaded ad calls reload once it
// is closed. Answers that come after the adapter's life (alive false) are ignored.
void LoadInto(int& slot, Sdk::FullScreenKind kind, const std::string& unitId, bool tagForChild,
              const std::shared_ptr<bool>& alive, const LoadTexts& texts, std::function<void()> reload) {
    if (slot) {
        Admob().DestroyAd(slot);
        slot = 0;
    }
    Platform::AdRequest request;
    request.tagForChildDirectedTreatment = tagForChild;
    Admob().LoadFullScreen(
        kind, unitId, request,
        [&slot, alive, texts, reload = std::move(reload)](const Sdk::LoadResult& result) {
            // The flag comes before any use of slot, which refers to a member of the adapter and
            // dangles once that is gone.
            if (!*alive) return;
            // A failed load leaves the slot at 0 and starts no retry; the next show attempt does
            // that.
            if (!result.ad || !result.error.empty()) {
                Platform::Log::Write(texts.failLevel, texts.failed + result.error);
                return;
            }
            Platform::Log::Info(texts.loaded + result.responseInfo);
            slot = result.ad;
            // Both captures are copies, because this callback outlasts the load callback it is set
            // from.
            Admob().SetOnClosed(slot, [alive, reload] {
                if (*alive) reload();
            });
        });
}
} // namespace

AdMobInterstitial::AdMobInterstitial(const InterstitialAdmobData& data)
    : m_unitId(data.UnitId()), m_order(data.m_showOrder), m_tagForChild(data.m_setTagChild),
      m_alive(std::make_shared<bool>(true)) {
    // Load copies m_alive into its callback, so the flag has to exist before this call.
    Load();
}

AdMobInterstitial::~AdMobInterstitial() {
    *m_alive = false;
    if (m_interstitial) Admob().DestroyAd(m_interstitial);
}

void AdMobInterstitial::Load() {
    LoadInto(m_interstitial, Sdk::FullScreenKind::Interstitial, m_unitId, m_tagForChild, m_alive,
             {Platform::LogLevel::Error, "interstitial ad failed to load an ad with error : ",
              "Interstitial ad loaded with response : "},
             [this] { Load(); });
}

bool AdMobInterstitial::ShowInterstitial() {
    Platform::Log::Info("****** try show admob interstitial ads : " + m_unitId);
    // An ad can be loaded and still not be showable. Load then discards it and requests another,
    // and false lets the caller turn to another adapter.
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
    LoadInto(m_rewardedAd, Sdk::FullScreenKind::Rewarded, m_unitID, m_tagForChild, m_alive,
             {Platform::LogLevel::Info, "Rewarded ad failed to load an ad with error : ",
              "Rewarded ad loaded with response : "},
             [this] { Load(); });
}

bool AdMobReward::ShowReward(IRewardAdListener& listener) {
    // Stored before the readiness check, so a refused call also replaces the listener. It is not
    // owned and has to live until the reward arrives.
    m_listener = &listener;
    if (!m_rewardedAd || !Admob().CanShow(m_rewardedAd)) {
        Load();
        return false;
    }
    // The flag is captured by value, since reading m_alive through a destroyed adapter would be
    // invalid.
    Admob().Show(m_rewardedAd, [this, alive = m_alive] {
        if (*alive && m_listener) m_listener->OnRewarded();
    });
    return true;
}

} // namespace Talvero
