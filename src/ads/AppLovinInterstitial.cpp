/*
 * Drives the plug-in's interstitial from one ready flag. The constructor hooks this adapter to the
 * listener, sets the key, initialises the SDK and starts the first preload; from then on event
 * texts arrive through onAppLovinEventReceived and raise or clear the flag. ShowInterstitial
 * consumes it, and the hidden event preloads the next ad.
 */
#include "ads/AppLovinInterstitial.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AppLovinListener);

namespace {
Platform::IAppLovinSdk& AppLovin() {
    return *Platform::AdSdks::Current().appLovin;
}

// Null without a runtime, a matching object or the component. The constructor then goes on
// unhooked: the listener passes it no events, so the ready flag stays down.
AppLovinListener* FindListener() {
    Platform::Runtime* rt = Platform::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    Platform::SceneObject* obj = rt->FindObjectNamed(AppLovinInterstitial::ListenerObject);
    return obj ? obj->GetComponent<AppLovinListener>() : nullptr;
}
} // namespace

AppLovinInterstitial::AppLovinInterstitial(const std::string& data_m_unitId, int data_m_showOrder) {
    Platform::Log::Info("init applovin");
    m_order = data_m_showOrder;
    if (AppLovinListener* listener = FindListener()) listener->SetController(this);
    m_isReady = false;
    AppLovin().SetSdkKey(data_m_unitId);
    AppLovin().InitializeSdk();
    Platform::Log::Info("init applovin listener");
    AppLovin().SetUnityAdListener(ListenerObject);
    Platform::Log::Info("done applovin listener");
    Platform::Log::Info("preload ON INIT");
    AppLovin().PreloadInterstitial();
}

bool AppLovinInterstitial::ShowInterstitial() {
    Platform::Log::Info("show applovin ads intertitial");
    // Both must agree: the flag follows the events, the second check asks the plug-in itself.
    if (m_isReady && AppLovin().HasPreloadedInterstitial()) {
        Platform::Log::Info("show applovin ads intertitial is ready");
        m_isReady = false;
        AppLovin().ShowInterstitial();
        return true;
    }
    m_isReady = false;
    Platform::Log::Info("show applovin ads intertitial is NOT ready, preload again!");
    AppLovin().PreloadInterstitial();
    return false;
}

void AppLovinInterstitial::OnCallbackReceived(const std::string& ev) {
    Platform::Log::Info("\n\nonAppLovinEventReceived\n\n");
    Platform::Log::Info("receive applovin " + ev);
    if (ev.find("DISPLAYEDINTER") != std::string::npos) return;
    // Texts are matched by substring, so LOADEDINTER may sit inside a longer text, while
    // LOADINTERFAILED must match exactly.
    if (ev.find("HIDDENINTER") != std::string::npos) {
        AppLovin().PreloadInterstitial();
        m_isReady = false;
    } else if (ev.find("LOADEDINTER") != std::string::npos) {
        m_isReady = true;
    } else if (ev == "LOADINTERFAILED") {
        m_isReady = false;
    }
}

void AppLovinListener::onAppLovinEventReceived(const std::string& ev) {
    if (m_appLovinInterstitial) m_appLovinInterstitial->OnCallbackReceived(ev);
}

} // namespace Talvero
