#pragma once
#include "core/ISystem.h"
#include "platform/Script.h"

namespace Talvero {

// The global system that carries the framework's platform flags; the game's own system derives
// from it, so GetSystem<PtdSystem>() finds the game system.
class PtdSystem : public Platform::Script, public ISystem {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSystem() override {}
    void StartSystem(TalEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    // Android Platform: the build is for the Amazon app store rather than Google Play.
    bool IsAmazon = false;
    // PP & TOS: the privacy-policy and terms consent screen is enabled.
    bool m_PPTosActive = false;
    // The AdMob consent flow runs before ads.
    bool m_admobGDPRActive = true;
};

} // namespace Talvero
