#pragma once
#include "pretend/IComponent.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// A component whose object takes part in depth sorting: lower on the screen is drawn in front.
class ILayerable : public virtual IComponent {
  public:
    virtual Platform::UiRect* LayerArea() const = 0;
    // The y the object is sorted by: the bottom edge of its layer area.
    virtual float Pivot() const = 0;
    // Draws the object on top of its siblings.
    virtual void SortLayer() = 0;
};

} // namespace Talvero
