/*
 * Decides what happens when a dragged object is let go: a drop overlapping the target can raise an
 * event, and a miss sends the object home. InitComponent records the home and builds one tween;
 * the end of a drag leads through DropCheck to SnapBack, which starts that tween. UpdateComponent
 * then advances it frame by frame until it ends. The m_snapping flag links these steps and is set
 * only once the tween exists.
 */
#include "pretend/components/PtdDragDrop.h"

#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "util/RectExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdDragDrop);

PtdDragDrop::PtdDragDrop() = default;

// Defined here, where CTweenMove is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
PtdDragDrop::~PtdDragDrop() = default;

void PtdDragDrop::Fields(Platform::FieldVisitor& v) {
    PtdDraggable::Fields(v);
    v.Field("m_dropTarget", m_dropTarget);
    v.Field("m_snapBackDuration", m_snapBackDuration);
    v.Field("m_hasSuccessDropEv", m_hasSuccessDropEv);
    v.Field("m_successDropEv", m_successDropEv);
    v.Field("m_snapBackOnSuccess", m_snapBackOnSuccess);
}

void PtdDragDrop::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdDraggable::InitComponent(sceneStarter, gameController);
    // Without an owner or root rectangle no tween is made, and the null tween later turns snapping
    // and layout changes into no-ops.
    if (!Owner() || !Owner()->RootTransform()) return;
    m_originParent = Owner()->Parent();
    Platform::UiRect& root = *Owner()->RootTransform();
    m_originSceneParent = root.Owner() ? root.Owner()->Parent() : nullptr;
    m_originPos = root.AnchoredPosition();
    m_homes[0] = root.PlacementFor(Platform::ScreenLayout::Landscape).anchoredPosition;
    m_homes[1] = root.PlacementFor(Platform::ScreenLayout::Portrait).anchoredPosition;
    // Built once; every snap back replays it from wherever the object is.
    m_snapBackTween = std::make_unique<CTweenMove>("snap_back", root.Owner(), m_originPos, m_snapBackDuration,
                                                   Easing::Linear, TargetType::UiRect);
}

void PtdDragDrop::OnEndSwipe(const SwipeEventData& ev) {
    // Read before the base class ends the swipe, so nothing that call does to the drag state can
    // change the answer.
    const bool dragged = HasDragged();
    PtdDraggable::OnEndSwipe(ev);
    if (dragged) DropCheck();
}

void PtdDragDrop::DropCheck() {
    if (!Owner() || !Owner()->RootTransform()) return;
    PtdObject& owner = *Owner();
    // Both rectangles are measured against the root, so they compare even under different parents.
    // A null target counts as a miss.
    const bool overlaps =
        m_dropTarget && RectExt::Intersects(UiRectExtensions::RectAgainstRoot(*owner.RootTransform()),
                                            UiRectExtensions::RectAgainstRoot(*m_dropTarget));
    if (overlaps) {
        if (m_hasSuccessDropEv) BroadcastEvent(m_successDropEv);
        if (!m_snapBackOnSuccess) return;
    } else {
        Platform::SceneObject* self = owner.RootTransform()->Owner();
        if (m_originParent) owner.SetParent(m_originParent);
        // Back under the scene object it started under, so that the remembered position means
        // the same place again; the pretend parent's rectangle when that one is gone.
        Platform::SceneObject* back = m_originSceneParent;
        if ((!back || back->IsDestroyed()) && m_originParent && m_originParent->RootTransform())
            back = m_originParent->RootTransform()->Owner();
        if (back && !back->IsDestroyed() && self->Parent() != back) self->SetParent(back, true);
    }
    SnapBack();
}

void PtdDragDrop::SnapBack() {
    if (!m_snapBackTween) return;
    m_snapBackTween->Play();
    m_snapping = true;
    Owner()->SetIsInAction(true);
}

void PtdDragDrop::OnScreenLayoutChanged(Platform::ScreenLayout layout) {
    if (!m_snapBackTween) return;
    // Portrait picks m_homes[1], any other layout m_homes[0], matching the order filled in
    // InitComponent.
    m_originPos = m_homes[layout == Platform::ScreenLayout::Portrait ? 1 : 0];
    m_snapBackTween->SetMove(MoveData(m_originPos, m_snapBackDuration, TweenType::To, Easing::Linear));
    // A glide under way heads for the new home from where the object now is.
    if (m_snapping) m_snapBackTween->Play();
}

void PtdDragDrop::UpdateComponent(float dt) {
    if (!m_snapping) return;
    // True means the glide is still running; the first false ends it and lifts the in-action mark
    // set by SnapBack.
    if (m_snapBackTween->UpdateTween(dt)) return;
    m_snapping = false;
    if (Owner()) Owner()->SetIsInAction(false);
}

} // namespace Talvero
