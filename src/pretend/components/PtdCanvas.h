#pragma once
#include <vector>

#include "platform/Math.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class Image;
class UiRect;
} // namespace Platform

namespace Talvero {

// A paintable area with a fixed set of stamps, made once from a reference image and moved to
// wherever a brush paints. Drawing never creates objects.
class PtdCanvas : public PtdComponentBase {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    // Creates the stamps: the reference itself, then copies of it, all hidden under the area.
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    // Places the next stamp at the world position pos, unless a stamp already sits there.
    void Draw(Platform::Vec2 pos, Platform::Color color);

    const std::vector<Platform::Image*>& Renderers() const { return m_renderers; }
    int CurrentIndex() const { return m_curIdx; }

    // Editor data.
    Platform::UiRect* m_canvasArea = nullptr;
    // The stamp template; it is itself the first stamp.
    Platform::Image* m_reference = nullptr;
    Platform::Vec2 m_size;
    int m_maxCapacity = 0;
    // When every stamp is used, start again with the first; otherwise keep moving the last.
    bool m_isRecycleable = false;

  private:
    std::vector<Platform::Image*> m_renderers;
    int m_curIdx = 0;
};

} // namespace Talvero
