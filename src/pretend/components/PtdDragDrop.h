#pragma once
#include <memory>

#include "platform/Math.h"
#include "pretend/components/PtdDraggable.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {

class CTweenMove;
class PtdObject;

// A draggable with one drop target: a drop on it raises the success event, any other drop
// glides the object back to where it started.
class PtdDragDrop : public PtdDraggable, public IUpdateableComponent {
  public:
    PtdDragDrop();
    ~PtdDragDrop() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void UpdateComponent(float dt) override;
    void OnScreenLayoutChanged(Platform::ScreenLayout layout) override;

    bool IsSnappingBack() const { return m_snapping; }

    Platform::UiRect* m_dropTarget = nullptr;
    float m_snapBackDuration = 0;
    bool m_hasSuccessDropEv = false;
    BaseSenderEv m_successDropEv;
    bool m_snapBackOnSuccess = false;

  protected:
    void OnEndSwipe(const SwipeEventData& ev) override;

  private:
    void DropCheck();
    void SnapBack();

    PtdObject* m_originParent = nullptr;
    // The scene object the object lay under at start; the remembered position is relative to it.
    Platform::SceneObject* m_originSceneParent = nullptr;
    Platform::Vec2 m_originPos;
    // The start position in each screen shape (landscape, portrait); a turn makes the other one
    // the home.
    Platform::Vec2 m_homes[2];
    std::unique_ptr<CTweenMove> m_snapBackTween;
    bool m_snapping = false;
};

} // namespace Talvero
