#pragma once
#include "platform/Math.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// A brush: while its object is dragged, its tip leaves stamps of its colour on canvases.
class PtdDrawer : public PtdComponentBase {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    // The tip that paints.
    Platform::UiRect* m_drawArea = nullptr;
    Platform::Color m_color;
};

} // namespace Talvero
