/*
 * Collects the ad managers below its object and updates them each frame, after the house-ad
 * network if there is one. InitSystem has to run first, as it fills the list and installs the
 * network.
 */
#include "ads/AdSystem.h"

#include <cstdlib>

#include "platform/AdSdks.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AdSystem);

AdSystem::~AdSystem() {
    // Runs before the members are destroyed, so the SDK table is reset while the network still
    // exists.
    if (m_houseAdNetwork) Platform::AdSdks::Reset();
}

void AdSystem::Fields(Platform::FieldVisitor& v) {
    v.Field("m_admobTestConfig", m_admobTestConfig);
    v.Field("m_houseAds", m_houseAds);
}

void AdSystem::InitSystem() {
    m_adsManagers.clear();
    if (Owner()) Owner()->GetComponentsInChildren(m_adsManagers, true);

    // Overrides apply to a copy, leaving the serialized settings unchanged.
    Platform::HouseAdSettings settings = m_houseAds;
    const char* overrides = std::getenv(Platform::HouseAdSettings::EnvironmentVariable);
    if (!settings.Override(overrides ? overrides : "")) return;
    m_houseAdNetwork = std::make_unique<Platform::HouseAdNetwork>(settings);
    m_houseAdNetwork->Install();
}

void AdSystem::UpdateSystem(float dt) {
    if (m_houseAdNetwork) m_houseAdNetwork->Update(dt);
    for (IAdsManager* m : m_adsManagers)
        m->UpdateAdManager(dt);
}

} // namespace Talvero
