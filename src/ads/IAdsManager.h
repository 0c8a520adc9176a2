#pragma once

namespace Talvero {

// A manager of the ad system, updated by it every frame.
class IAdsManager {
  public:
    virtual ~IAdsManager() = default;
    virtual void UpdateAdManager(float dt) = 0;
};

// Marks a banner; the banner itself belongs to the AdMob controller.
class IBanner {
  public:
    virtual ~IBanner() = default;
};

} // namespace Talvero
