#pragma once
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Talvero {

// One music track of a level.
struct BgmLevelData {
    std::string m_name;
    // Number of plays as handed to the channel: 0 plays nothing, negative loops.
    int m_loopCount = 0;
    bool m_isFadeOnStart = false;
    // Handed to the channel as its start delay in seconds.
    float m_fadeSpeed = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_name", m_name);
        v.Field("m_loopCount", m_loopCount);
        v.Field("m_isFadeOnStart", m_isFadeOnStart);
        v.Field("m_fadeSpeed", m_fadeSpeed);
    }
};

// The playlist of one scene, played in order and wrapped around.
struct BgmLevelsData {
    std::vector<BgmLevelData> m_bgmLevels;

    void Fields(Platform::FieldVisitor& v) { v.Field("m_bgmLevels", m_bgmLevels); }
};

} // namespace Talvero
