#pragma once

namespace Talvero {
class TalEngine;
}

namespace Larkmoor {

class LarkmoorSystem;

// What the game system hands to its ad set-up. Nothing implements it until the ad networks are
// wired in; until then the game system runs without ads and banner requests are log lines only.
class ILarkmoorAds {
  public:
    virtual ~ILarkmoorAds() = default;
    // Last step of the game system's start: set up the networks.
    virtual void StartAds(LarkmoorSystem& system, Talvero::TalEngine& gameEngine) = 0;
    // After the game system stored the new scene index: interstitial pacing.
    virtual void OnChangeScene(LarkmoorSystem& system, int index) = 0;
    // Shows or hides the banner of the network that has one.
    virtual void ShowBanner(bool flag) = 0;
};

} // namespace Larkmoor
