#pragma once
#include <cstddef>
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/MovableUnit.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Moves every child of its scene object along a fixed path, one segment per 1 / m_speed seconds
// whatever the segment's length. The children are taken afresh whenever their number changes.
class PtdMovable : public PtdComponentBase, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;

    std::vector<Platform::UiRect*> m_pointReferences;
    // Path segments per second.
    float m_speed = 0.3f;
    bool m_shouldLoop = false;

    const std::vector<Platform::Vec2>& Points() const { return m_points; }
    const std::vector<MovableUnit>& Units() const { return m_children; }

  private:
    std::vector<Platform::Vec2> m_points;
    std::vector<MovableUnit> m_children;
    size_t m_childCount = 0;
};

} // namespace Talvero
