#pragma once
#include <vector>

#include "pretend/PtdComponentBase.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Lays out the children of its scene object: whenever their number changes, a new layout is made
// from the children as they stand, and it is advanced every frame until the next change.
class PtdChildLayout : public PtdComponentBase, public IUpdateableComponent {
  public:
    void UpdateComponent(float dt) override;

  protected:
    // rects is never empty.
    virtual void MakeLayout(const std::vector<Platform::UiRect*>& rects) = 0;
    virtual void UpdateLayout(float dt) = 0;
    virtual void DropLayout() = 0;

  private:
    int m_childCount = 0;
    std::vector<Platform::UiRect*> m_rects;
};

} // namespace Talvero
