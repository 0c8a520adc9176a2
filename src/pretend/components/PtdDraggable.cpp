#include "pretend/components/PtdDraggable.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdDraggable);

namespace {
enum Listener { kStartSwipe = 1, kSwiping, kEndSwipe };
} // namespace

void PtdDraggable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_hasBeginEv", m_hasBeginEv);
    v.Field("m_beginEv", m_beginEv);
    v.Field("m_hasEndEv", m_hasEndEv);
    v.Field("m_endEv", m_endEv);
    v.Field("m_beginDragSfx", m_beginDragSfx);
    v.Field("m_endDragSfx", m_endDragSfx);
    v.Field("m_tapArea", m_tapArea);
    v.Field("m_innerLimitArea", m_innerLimitArea);
    v.Field("m_parentRemains", m_parentRemains);
    v.Field("m_siblingRemains", m_siblingRemains);
}

void PtdDraggable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_tapArea.Resize();
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    if (!Owner()) return;
    m_dragTarget = Owner()->RootTransform();
    // Has to come before Gestures() is dereferenced on the next line.
    Owner()->InitGestureHandler();
    CGestureHandler& gestures = *Owner()->Gestures();
    gestures.SetDraggable();
    // These lambdas call virtual handlers, so the overrides in PtdDragStay and PtdDragDrop are
    // reached without registering listeners of their own.
    gestures.OnStartSwipeListeners() += {this, kStartSwipe, [this](SwipeEventData ev) { OnStartSwipe(ev); }};
    gestures.OnSwipingListeners() += {this, kSwiping, [this](SwipeEventData ev) { OnSwiping(ev); }};
    gestures.OnEndSwipeListeners() += {this, kEndSwipe, [this](SwipeEventData ev) { OnEndSwipe(ev); }};
}

bool PtdDraggable::CanStartDrag() const {
    // The busy check keeps out objects that are snapping back or being destroyed, as well as one
    // already being dragged.
    return IsActive() && Owner() && !Owner()->IsInAction();
}

void PtdDraggable::PlaySfx(const SfxData& sfx) const {
    if (m_sfxManager) m_sfxManager->PlaySound(sfx);
}

void PtdDraggable::OnStartSwipe(const SwipeEventData& ev) {
    if (!CanStartDrag() || !m_dragTarget || !m_gameController) return;
    PtdObject& owner = *Owner();
    m_gameController->BeginComponentInteraction(owner);
    if (m_hasBeginEv) BroadcastEvent(m_beginEv);
    Platform::SceneObject* dragged = m_dragTarget->Owner();
    if (!m_parentRemains) {
        Platform::UiRect* mainRoot = m_gameController->MainRoot();
        if (mainRoot && mainRoot->Owner()) dragged->SetParent(mainRoot->Owner(), true);
        owner.SetParent(nullptr);
    }
    // Drawn last, above everything it is dragged over.
    if (!m_siblingRemains) dragged->SetAsLastSibling();
    owner.SetIsInAction(true);
    m_hasDragged = true;
    // It catches up with the finger at once, from where it was grabbed.
    m_follow.Grab(*m_dragTarget, ev);
    FollowFinger(ev);
    PlaySfx(m_beginDragSfx);
}

void PtdDraggable::OnSwiping(const SwipeEventData& ev) {
    if (!m_hasDragged) return;
    FollowFinger(ev);
}

void PtdDraggable::FollowFinger(const SwipeEventData& ev) {
    m_follow.Follow(*m_dragTarget, ev);
    if (m_innerLimitArea) ApplyInnerLimit();
}

// Keeps a target larger than the area covering it, with positions measured from the area's centre.
// For half widths of 150 and 100 and x at 80, the left edge is at -70, inside the area's -100, so
// x becomes 150 - 100 = 50. The target then spans -100 to 200 and the right-hand check changes
// nothing.
void PtdDraggable::ApplyInnerLimit() const {
    Platform::Vec2 pos = m_dragTarget->AnchoredPosition();
    const float w = UiRectExtensions::HalfWidth(*m_dragTarget),
                h = UiRectExtensions::HalfHeight(*m_dragTarget);
    const float areaW = UiRectExtensions::HalfWidth(*m_innerLimitArea);
    const float areaH = UiRectExtensions::HalfHeight(*m_innerLimitArea);
    // No gap at the left, the top, the right, then the bottom; a target smaller than the area
    // therefore ends on the right and bottom edges.
    if (pos.x - w > -areaW) pos.x = w - areaW;
    if (areaH > pos.y + h) pos.y = areaH - h;
    if (areaW > pos.x + w) pos.x = areaW - w;
    if (pos.y - h > -areaH) pos.y = h - areaH;
    m_dragTarget->SetAnchoredPosition(pos);
}

void PtdDraggable::OnEndSwipe(const SwipeEventData& ev) {
    if (!m_hasDragged) return;
    // The drop counts where the finger let go.
    FollowFinger(ev);
    // The drag's busy mark goes before the drop is handed on, so that a mark a controller sets
    // while processing the drop (a fall) stays.
    Owner()->SetIsInAction(false);
    if (m_gameController) m_gameController->ProcessComponentInteraction(*Owner());
    m_hasDragged = false;
    PlaySfx(m_endDragSfx);
    if (m_hasEndEv) BroadcastEvent(m_endEv);
}

} // namespace Talvero
