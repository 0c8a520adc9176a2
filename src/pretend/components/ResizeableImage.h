#pragma once
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"

namespace Talvero {

// A touch area: the target image takes the reference's size, but never less than
// Constants::TapAreaThreshold, so that a small picture can still be touched.
struct ResizeableImage {
    Platform::Image* m_reference = nullptr;
    Platform::Image* m_target = nullptr;

    // Does nothing when either image is missing.
    void Resize() const;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_reference", m_reference);
        v.Field("m_target", m_target);
    }
};

} // namespace Talvero
