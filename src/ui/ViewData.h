#pragma once
#include <cstdint>
#include <string>

#include "audio/SfxData.h"
#include "platform/FieldVisitor.h"

namespace Talvero {

// What a view is going through; listeners hear each one.
enum class ViewState : std::int32_t { WillAppear = 0, DidAppear = 1, WillDisappear = 2, DidDisappear = 3 };

const char* ViewStateName(ViewState state);

struct ViewData {
    // Unique among the views of one manager.
    std::string m_viewId;
    // Shown when the views start.
    bool m_isDefault = false;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_viewId", m_viewId);
        v.Field("m_isDefault", m_isDefault);
    }
};

struct ViewNavigatorData {
    std::string m_viewId;
    // True shows the view, false hides it.
    bool m_flag = true;
    // Played when the switch happens.
    SfxData m_sfx;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_viewId", m_viewId);
        v.Field("m_flag", m_flag);
        v.Field("m_sfx", m_sfx);
    }
};

} // namespace Talvero
