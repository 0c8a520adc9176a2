/*
 * Offers a rewarded ad through the adapters, lowest order first, and passes the reward on later.
 * The manager gives itself to the adapter as listener; OnRewarded only starts a timer, and
 * UpdateAdManager calls the game's listener when that runs out.
 */
#include "ads/AdRewardManager.h"

#include <algorithm>

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AdRewardManager);

void AdRewardManager::Add(IReward* reward) {
    if (!reward) return;
    if (std::find(m_rewards.begin(), m_rewards.end(), reward) != m_rewards.end()) return;
    m_rewards.push_back(reward);
}

void AdRewardManager::Show(IRewardAdListener* listener) {
    if (m_rewards.empty()) return;
    m_rewardListener = listener;
    m_candidates = m_rewards;
    while (!m_candidates.empty()) {
        auto next = std::min_element(m_candidates.begin(), m_candidates.end(),
                                     [](IReward* a, IReward* b) { return a->Order() < b->Order(); });
        if ((*next)->ShowReward(*this)) break;
        m_candidates.erase(next);
    }
    m_candidates.clear();
}

void AdRewardManager::OnRewarded() {
    // A second report before the hand-over reuses the timer, so both end in one call to the
    // listener.
    if (m_rewardedTimer)
        m_rewardedTimer->Reset();
    else
        m_rewardedTimer = std::make_unique<Timer>(HandOverSeconds);
}

void AdRewardManager::UpdateAdManager(float dt) {
    if (!m_rewardedTimer || m_rewardedTimer->UpdateTimer(dt)) return;
    m_rewardedTimer.reset();
    if (IRewardAdListener* listener = m_rewardListener) {
        // Cleared before the call, so a listener that calls Show again from OnRewarded keeps its
        // new registration.
        m_rewardListener = nullptr;
        listener->OnRewarded();
    }
}

} // namespace Talvero
