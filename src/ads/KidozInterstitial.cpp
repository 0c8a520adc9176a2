/*
 * Shows Kidoz ads and asks for the next one from the SDK's close callbacks. Those callbacks can
 * outlive the adapter, so each holds a shared copy of the m_alive flag, which the destructor sets
 * to false; a late call reads the flag and does nothing.
 */
#include "ads/KidozInterstitial.h"

#include "platform/AdSdks.h"
#include "platform/Log.h"

namespace Talvero {

namespace {
Platform::IKidozSdk& Kidoz() {
    return *Platform::AdSdks::Current().kidoz;
}
} // namespace

KidozInterstitial::KidozInterstitial(int order) : m_order(order), m_alive(std::make_shared<bool>(true)) {
    Platform::Log::Info("load kidoz interstitial");
    Kidoz().LoadInterstitial(false);
    Kidoz().OnInterstitialClosed([alive = m_alive] {
        if (*alive) Kidoz().LoadInterstitial(false);
    });
    Kidoz().OnInterstitialLoadFailed([alive = m_alive](const std::string& message) {
        if (!*alive) return;
        Platform::Log::Info("failed to load this moronic kidoz ad");
        Platform::Log::Info(message);
    });
}

KidozInterstitial::~KidozInterstitial() {
    *m_alive = false;
}

bool KidozInterstitial::ShowInterstitial() {
    Platform::Log::Info("show kidoz interstitial");
    if (Kidoz().IsInterstitialLoaded()) {
        Kidoz().ShowInterstitial();
        return true;
    }
    Platform::Log::Info("unable to load kidoz interstitial");
    Kidoz().LoadInterstitial(false);
    return false;
}

KidozReward::KidozReward(int order) : m_order(order), m_alive(std::make_shared<bool>(true)) {
    // Captures this, so the flag has to be tested before m_listener is touched.
    Kidoz().OnRewardedDone([this, alive = m_alive] {
        if (*alive && m_listener) m_listener->OnRewarded();
    });
    Kidoz().OnRewardedClosed([alive = m_alive] {
        if (*alive) Kidoz().LoadRewarded(false);
    });
}

KidozReward::~KidozReward() {
    *m_alive = false;
}

bool KidozReward::ShowReward(IRewardAdListener& listener) {
    // Kept after this call returns, because the reward arrives later through OnRewardedDone; the
    // listener must stay valid until another one replaces it.
    m_listener = &listener;
    if (Kidoz().IsRewardedLoaded()) {
        Kidoz().ShowRewarded();
        return true;
    }
    Kidoz().LoadRewarded(false);
    return false;
}

} // namespace Talvero
