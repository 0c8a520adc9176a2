#pragma once
#include <string>

#include "platform/FieldVisitor.h"

namespace Talvero {

// One sound request as set in the editor: which clip, how often, with which start.
struct SfxData {
    // Clip name; empty means no sound.
    std::string m_sfxName;
    // Repeats after the first play: 0 plays once, 2 three times, negative loops until stopped.
    int m_loopCount = 0;
    // Each play starts at volume 0 and fades in.
    bool m_isFadeOnPlay = false;
    // Seconds before the first play.
    float m_delay = 0;
    // Not started while the same clip is audibly playing.
    bool m_shouldUnique = false;
    // Stops the clip instead of playing it.
    bool m_shouldStop = false;

    SfxData() = default;
    explicit SfxData(std::string sfxName) : m_sfxName(std::move(sfxName)) {}

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_sfxName", m_sfxName);
        v.Field("m_loopCount", m_loopCount);
        v.Field("m_isFadeOnPlay", m_isFadeOnPlay);
        v.Field("m_delay", m_delay);
        v.Field("m_shouldUnique", m_shouldUnique);
        v.Field("m_shouldStop", m_shouldStop);
    }
};

} // namespace Talvero
