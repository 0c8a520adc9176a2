#pragma once
#include <optional>

#include "platform/Math.h"
#include "pretend/components/CAlligner.h"
#include "pretend/components/PtdChildLayout.h"

namespace Talvero {

// Keeps its children stacked along an axis in their own order, from a start position.
class PtdStackable : public PtdChildLayout {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    SwipeAxis m_axis = SwipeAxis::Horizontal;
    // +1 or -1.
    int m_direction = 1;
    float m_spacing = 0;
    Platform::Vec2 m_startPos;
    float m_duration = 0;

  protected:
    void MakeLayout(const std::vector<Platform::UiRect*>& rects) override;
    void UpdateLayout(float dt) override;
    void DropLayout() override { m_stacker.reset(); }

  private:
    bool HasValidAxis() const { return m_axis == SwipeAxis::Horizontal || m_axis == SwipeAxis::Vertical; }

    std::optional<CStacker> m_stacker;
};

} // namespace Talvero
