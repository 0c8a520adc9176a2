#pragma once
#include <memory>
#include <string>

#include "ads/IInterstitial.h"
#include "ads/IReward.h"
#include "platform/FieldVisitor.h"

namespace Talvero {

struct KidozData {
    std::string m_publisherId;
    // Issued by the network for the app.
    std::string m_securityToken;
    bool m_shouldLoad = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_publisherId", m_publisherId);
        v.Field("m_securityToken", m_securityToken);
        v.Field("m_shouldLoad", m_shouldLoad);
    }
};

struct KidozOrderData {
    int m_showOrder = 0;
    void Fields(Platform::FieldVisitor& v) { v.Field("m_showOrder", m_showOrder); }
};
struct InterstitialKidozData : KidozOrderData {};
struct RewardKidozData : KidozOrderData {};

// The Kidoz interstitial: loads at construction and after every closed ad.
class KidozInterstitial : public IInterstitial {
  public:
    explicit KidozInterstitial(int order);
    ~KidozInterstitial() override;
    KidozInterstitial(const KidozInterstitial&) = delete;
    KidozInterstitial& operator=(const KidozInterstitial&) = delete;

    int Order() const override { return m_order; }
    bool ShowInterstitial() override;

  private:
    int m_order;
    std::shared_ptr<bool> m_alive;
};

// The Kidoz rewarded ad: nothing is requested until the first show attempt.
class KidozReward : public IReward {
  public:
    explicit KidozReward(int order);
    ~KidozReward() override;
    KidozReward(const KidozReward&) = delete;
    KidozReward& operator=(const KidozReward&) = delete;

    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener& listener) override;

  private:
    IRewardAdListener* m_listener = nullptr;
    int m_order;
    std::shared_ptr<bool> m_alive;
};

} // namespace Talvero
