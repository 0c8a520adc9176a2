#pragma once
#include <string>

#include "ads/IInterstitial.h"
#include "platform/AdSdks.h"
#include "platform/FieldVisitor.h"
#include "platform/Script.h"

namespace Talvero {

struct InterstitialAppLovinData {
    // Handed to the plug-in as its SDK key.
    std::string m_unitId;
    int m_showOrder = 0;
    bool m_shouldLoad = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_unitId", m_unitId);
        v.Field("m_showOrder", m_showOrder);
        v.Field("m_shouldLoad", m_shouldLoad);
    }
};

// The AppLovin interstitial. The plug-in reports through event texts sent to the ad system's
// object, whose listener forwards them here.
class AppLovinInterstitial : public IInterstitial {
  public:
    // The name the ad system's object gets when the engine instantiates its template.
    static constexpr const char* ListenerObject = "AdSys(Clone)";

    // The adapter lives as long as the game: the listener keeps pointing at it.
    AppLovinInterstitial(const std::string& data_m_unitId, int data_m_showOrder);
    AppLovinInterstitial(const AppLovinInterstitial&) = delete;
    AppLovinInterstitial& operator=(const AppLovinInterstitial&) = delete;

    int Order() const override { return m_order; }
    bool ShowInterstitial() override;
    void OnCallbackReceived(const std::string& ev);
    void StartInterstitial(void*) {}
    bool IsReady() const { return m_isReady; }

  private:
    bool m_isReady = false;
    int m_order = 0;
};

// Sits on the ad system's object and hands the plug-in's event texts to the adapter.
class AppLovinListener : public Platform::Script, public Platform::IAppLovinEventReceiver {
  public:
    void SetController(AppLovinInterstitial* appLovinInterstitial) {
        m_appLovinInterstitial = appLovinInterstitial;
    }
    void onAppLovinEventReceived(const std::string& ev) override;

  private:
    AppLovinInterstitial* m_appLovinInterstitial = nullptr;
};

} // namespace Talvero
