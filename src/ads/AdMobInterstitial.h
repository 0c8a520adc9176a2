#pragma once
#include <memory>
#include <string>

#include "ads/AdmobData.h"
#include "ads/IInterstitial.h"
#include "ads/IReward.h"

namespace Talvero {

// The AdMob interstitial: loads at construction and again after each closed ad; a show attempt
// without a ready ad starts the next load.
class AdMobInterstitial : public IInterstitial {
  public:
    explicit AdMobInterstitial(const InterstitialAdmobData& data);
    ~AdMobInterstitial() override;
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    int Order() const override { return m_order; }
    bool ShowInterstitial() override;
    bool HasAd() const { return m_interstitial != 0; }

  private:
    void Load();

    std::string m_unitId;
    int m_interstitial = 0;
    int m_order = 0;
    bool m_tagForChild = false;
    // Answers of loads started by an earlier adapter life are ignored.
    std::shared_ptr<bool> m_alive;
};

// The AdMob rewarded ad, with the same loading pattern.
class AdMobReward : public IReward {
  public:
    explicit AdMobReward(const RewardAdmobData& data);
    ~AdMobReward() override;
    AdMobReward(const AdMobReward&) = delete;
    AdMobReward& operator=(const AdMobReward&) = delete;

    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener& listener) override;
    bool HasAd() const { return m_rewardedAd != 0; }

  private:
    void Load();

    IRewardAdListener* m_listener = nullptr;
    int m_rewardedAd = 0;
    bool m_tagForChild = false;
    std::string m_unitID;
    int m_order = 0;
    std::shared_ptr<bool> m_alive;
};

} // namespace Talvero
