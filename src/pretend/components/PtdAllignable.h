#pragma once
#include <optional>

#include "pretend/components/CAlligner.h"
#include "pretend/components/PtdChildLayout.h"

namespace Talvero {

// Keeps its children in a centred row, sorted by x; new children glide into their slots.
class PtdAllignable : public PtdChildLayout {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    float m_duration = 0.1f;
    float m_spacing = 10;

  protected:
    void MakeLayout(const std::vector<Platform::UiRect*>& rects) override;
    void UpdateLayout(float dt) override;
    void DropLayout() override { m_arranger.reset(); }

  private:
    std::optional<CAlligner> m_arranger;
};

} // namespace Talvero
