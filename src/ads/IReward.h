#pragma once

namespace Talvero {

class IRewardAdListener {
  public:
    virtual ~IRewardAdListener() = default;
    virtual void OnRewarded() = 0;
};

// One network's rewarded ad; lower orders are tried first.
class IReward {
  public:
    virtual ~IReward() = default;
    virtual int Order() const = 0;
    // True when an ad started showing (listener.OnRewarded() follows once it is earned); false
    // when none was ready, and loading one has started.
    virtual bool ShowReward(IRewardAdListener& listener) = 0;
};

} // namespace Talvero
