#pragma once
#include <memory>
#include <vector>

#include "ads/AdmobData.h"
#include "ads/IAdsManager.h"
#include "core/ISystem.h"
#include "platform/HouseAdNetwork.h"
#include "platform/Script.h"

namespace Talvero {

// The global system of full-screen ads: it owns the interstitial and reward managers on its
// object and below it, and, on a machine without the vendors' SDKs, the house-ad network that
// stands in for all of them.
class AdSystem : public Platform::Script, public ISystem {
  public:
    ~AdSystem() override;
    void Fields(Platform::FieldVisitor& v) override;

    // Collects the managers, inactive ones included, in hierarchy order; brings up the house
    // ads with the template's settings and the run's overrides from LARKMOOR_HOUSE_ADS.
    void InitSystem() override;
    void StartSystem(TalEngine&) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    template <class T> T* GetManager() const {
        for (IAdsManager* m : m_adsManagers)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }

    // Null when the house ads are switched off for the run.
    Platform::HouseAdNetwork* HouseAds() const { return m_houseAdNetwork.get(); }

    AdmobTestConfig m_admobTestConfig;
    Platform::HouseAdSettings m_houseAds;

  private:
    std::vector<IAdsManager*> m_adsManagers;
    std::unique_ptr<Platform::HouseAdNetwork> m_houseAdNetwork;
};

} // namespace Talvero
