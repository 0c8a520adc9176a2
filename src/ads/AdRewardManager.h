#pragma once
#include <memory>
#include <vector>

#include "ads/IAdsManager.h"
#include "ads/IReward.h"
#include "core/Timer.h"
#include "platform/Script.h"

namespace Talvero {

// Shows rewarded ads through the first network in show order that has one ready, and hands the
// earned reward to the game's listener from its per-frame update, a short moment after the
// network reported it.
class AdRewardManager : public Platform::Script, public IAdsManager, public IRewardAdListener {
  public:
    static constexpr float HandOverSeconds = 0.1f;

    // Not owned; an adapter already in the set is not added again.
    void Add(IReward* reward);
    // A second Show before the reward was handed over replaces the pending listener.
    void Show(IRewardAdListener* listener);
    void OnRewarded() override;
    void UpdateAdManager(float dt) override;

    IRewardAdListener* PendingListener() const { return m_rewardListener; }
    const std::vector<IReward*>& Rewards() const { return m_rewards; }
    // Set by nobody, read by nobody; kept with the manager's other state.
    bool HasInitialized = false;

  private:
    std::vector<IReward*> m_rewards;
    std::vector<IReward*> m_candidates;
    IRewardAdListener* m_rewardListener = nullptr;
    std::unique_ptr<Timer> m_rewardedTimer;
};

} // namespace Talvero
