#pragma once

namespace Platform {
class UiRect;
}

namespace Talvero {

// Where a loaded child object is placed in the hierarchy.
struct ParentAreaData {
    Platform::UiRect* m_area = nullptr;
};

} // namespace Talvero
