#pragma once
#include <functional>
#include <vector>

#include "ads/IAdsManager.h"
#include "ads/IInterstitial.h"
#include "platform/Script.h"
#include "util/CapacityData.h"

namespace Talvero {

// Shows interstitials through the first network in show order that has one ready, and spaces
// them out: only every (max + 1)-th chance leads to an ad.
class AdInterstitialManager : public Platform::Script, public IAdsManager {
  public:
    void Init(int maxInterval);
    // Not owned; an adapter already in the list is not added again.
    void Add(IInterstitial* interstitial);
    void Show(const std::function<void()>& onShow = {});
    void AddInterval(const std::function<void()>& onShow = {});
    void UpdateAdManager(float) override {}

    bool HasInitialized() const { return m_hasInitialized; }
    const CapacityData& Interval() const { return m_interval; }
    const std::vector<IInterstitial*>& Interstitials() const { return m_interstitials; }

  private:
    std::vector<IInterstitial*> m_interstitials;
    // Reused by Show so that asking for an ad allocates nothing once it has grown.
    std::vector<IInterstitial*> m_candidates;
    CapacityData m_interval;
    bool m_hasInitialized = false;
};

} // namespace Talvero
