#pragma once

namespace Talvero {

// One network's interstitial; lower orders are tried first.
class IInterstitial {
  public:
    virtual ~IInterstitial() = default;
    virtual int Order() const = 0;
    // True when an ad started showing; false when none was ready, and loading one has started.
    virtual bool ShowInterstitial() = 0;
};

} // namespace Talvero
