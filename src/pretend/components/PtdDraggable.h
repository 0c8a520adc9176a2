#pragma once
#include "audio/SfxData.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/components/ResizeableImage.h"
#include "ui/CDragFollow.h"
#include "ui/SwipeEventData.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

class SfxManager;

enum class DragType { Began = 0, Dragging = 1, Ended = 2 };

// A sender event that also tells the stage of a drag.
class DragSenderEv : public BaseSenderEv {
  public:
    DragType m_type = DragType::Began;

    DragSenderEv() = default;
    DragSenderEv(const BaseSenderEv& ev, DragType type) : BaseSenderEv(ev), m_type(type) {}

    void Fields(Platform::FieldVisitor& v) override {
        BaseSenderEv::Fields(v);
        v.Field("m_type", m_type);
    }
};

// Moves its object with the finger. The drop is handed to the game controller, whose component
// controllers decide what it landed on.
class PtdDraggable : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    // Active, and the owner is not busy with another interaction or animation.
    bool CanStartDrag() const;
    // A drag of this component is under way.
    bool HasDragged() const { return m_hasDragged; }
    Platform::UiRect* DragTarget() const { return m_dragTarget; }

    bool m_hasBeginEv = false;
    BaseSenderEv m_beginEv;
    bool m_hasEndEv = false;
    BaseSenderEv m_endEv;
    SfxData m_beginDragSfx;
    SfxData m_endDragSfx;
    ResizeableImage m_tapArea;
    // The dragged rectangle must always cover this area; optional.
    Platform::UiRect* m_innerLimitArea = nullptr;
    // Keep the object under its parent while dragging.
    bool m_parentRemains = false;
    // Keep the object's drawing order while dragging.
    bool m_siblingRemains = false;

  protected:
    virtual void OnSwiping(const SwipeEventData& ev);
    virtual void OnEndSwipe(const SwipeEventData& ev);
    void PlaySfx(const SfxData& sfx) const;

    SfxManager* m_sfxManager = nullptr;

  private:
    void OnStartSwipe(const SwipeEventData& ev);
    // Under the finger, then kept within the inner limit area.
    void FollowFinger(const SwipeEventData& ev);
    void ApplyInnerLimit() const;

    bool m_hasDragged = false;
    Platform::UiRect* m_dragTarget = nullptr;
    CDragFollow m_follow;
};

} // namespace Talvero
