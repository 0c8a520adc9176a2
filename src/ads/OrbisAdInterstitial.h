#pragma once
#include <string>

#include "ads/IInterstitial.h"
#include "ads/IReward.h"
#include "platform/AdSdks.h"
#include "platform/FieldVisitor.h"

namespace Talvero {

struct OrbisAdData {
    std::string m_gameIdIOS;
    std::string m_gameIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;

    // The Android id is used everywhere.
    const std::string& GameId() const { return m_gameIdAndroid; }

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_gameIdIOS", m_gameIdIOS);
        v.Field("m_gameIdAndroid", m_gameIdAndroid);
        v.Field("m_showOrder", m_showOrder);
        v.Field("m_shouldLoad", m_shouldLoad);
    }
};

enum class OrbisAdsAudienceTarget : int { Family = 0, Mixed = 1, NonFamily = 2 };

struct OrbisAdsAudienceData {
    OrbisAdsAudienceTarget m_audienceTarget = OrbisAdsAudienceTarget::Family;

    // Hands the network its privacy mode for the audience; nothing on the Amazon store build.
    void Init(bool isAmazon) const;

    void Fields(Platform::FieldVisitor& v) { v.Field("m_audienceTarget", m_audienceTarget); }
};

// What the interstitial and rewarded units of the engine maker's network share: initialising the
// network when nobody has, loading one placement, and loading again after each show.
class COrbisAdUnit : public Platform::IOrbisAdsInitializationListener,
                     public Platform::IOrbisAdsLoadListener,
                     public Platform::IOrbisAdsShowListener {
  public:
    struct Texts {
        const char* placement;
        const char* init;
        const char* initCompleted;
        const char* initFailed;
        const char* tryLoad;
        const char* alreadyLoaded;
        const char* loadFailed;
        const char* tryShow;
        const char* showError;
    };

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdsAdLoaded(const std::string& placementId) override;
    void OnAdsFailedToLoad(const std::string& placementId, const std::string& error,
                           const std::string& message) override;
    void OnShowFailure(const std::string& placementId, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, Platform::OrbisAdsShowCompletionState) override {}

    bool IsReady() const { return m_ready; }

  protected:
    COrbisAdUnit(const OrbisAdData& adData, const Texts& texts);
    void Load();
    // True when a loaded ad was shown; otherwise a load starts.
    bool TryShow();

    bool m_ready = false;
    // Carried with the unit; nothing reads it.
    std::string m_addUnit;
    int m_order;
    const Texts& m_texts;
};

class OrbisAdInterstitial : public IInterstitial, public COrbisAdUnit {
  public:
    explicit OrbisAdInterstitial(const OrbisAdData& adData);
    int Order() const override { return m_order; }
    bool ShowInterstitial() override { return TryShow(); }
};

class OrbisAdReward : public IReward, public COrbisAdUnit {
  public:
    explicit OrbisAdReward(const OrbisAdData& adData);
    int Order() const override { return m_order; }
    bool ShowReward(IRewardAdListener& listener) override;
    void OnShowComplete(const std::string& placementId, Platform::OrbisAdsShowCompletionState state) override;

  private:
    IRewardAdListener* m_listener = nullptr;
};

} // namespace Talvero
