#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace Talvero {

struct BannerAdmobData {
    std::string m_tagName;
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    bool m_setTagChild = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_tagName", m_tagName);
        v.Field("m_unitIdIOS", m_unitIdIOS);
        v.Field("m_unitIdAndroid", m_unitIdAndroid);
        v.Field("m_setTagChild", m_setTagChild);
    }
};

// The settings of one full-screen AdMob unit. The Android unit id is used everywhere.
struct FullScreenAdmobData {
    std::string m_unitIdIOS;
    std::string m_unitIdAndroid;
    int m_showOrder = 0;
    bool m_shouldLoad = false;
    bool m_setTagChild = false;

    const std::string& UnitId() const { return m_unitIdAndroid; }

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_unitIdIOS", m_unitIdIOS);
        v.Field("m_unitIdAndroid", m_unitIdAndroid);
        v.Field("m_showOrder", m_showOrder);
        v.Field("m_shouldLoad", m_shouldLoad);
        v.Field("m_setTagChild", m_setTagChild);
    }
};

struct InterstitialAdmobData : FullScreenAdmobData {};
struct RewardAdmobData : FullScreenAdmobData {};
// Carried in the settings; nothing opens an app-open ad.
struct OpenAppAdmobData : FullScreenAdmobData {};

// Test settings of the consent flow.
struct AdmobTestConfig {
    bool m_testOn = false;
    // The hashed id of a test device.
    std::string m_testDeviceID;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_testOn", m_testOn);
        v.Field("m_testDeviceID", m_testDeviceID);
    }
};

} // namespace Talvero
