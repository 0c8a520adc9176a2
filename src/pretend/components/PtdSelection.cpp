/*
 * Fills a strip with one image cell per sprite of a folder, scrolls it by dragging, and turns a
 * tap into an event carrying the name of the nearest picture. InitComponent creates the scroller,
 * registers the gestures and then has BuildCells fill m_items. OnTap searches that list by
 * distance, so a tap need not hit a cell exactly.
 */
#include "pretend/components/PtdSelection.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "pretend/components/CImageCopies.h"
#include "ui/SwipeEventData.h"
#include "util/ImageExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdSelection);

namespace {
enum Listener { kTap = 1, kBeginScroll, kScroll, kEndScroll };
}

void PtdSelection::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_axis", m_axis);
    v.Field("m_limit", m_limit);
    v.Field("m_reference", m_reference);
    v.Field("m_spriteFolder", m_spriteFolder);
    v.Field("m_maxSize", m_maxSize);
    v.Field("m_hasSelectedEv", m_hasSelectedEv);
    v.Field("m_senderId", m_senderId);
}

void PtdSelection::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!Owner() || !SceneObj()) return;
    // Must exist before the drag listeners can run, since they use m_scrollable without checking
    // it.
    m_scrollable.emplace(&Rect(), m_axis, m_limit);
    Owner()->InitGestureHandler();
    CGestureHandler& gestures = *Owner()->Gestures();
    gestures.SetTappable();
    gestures.SetDraggable();
    gestures.OnTapListeners() += {this, kTap, [this](Platform::Vec2 pos) { OnTap(pos); }};
    gestures.OnStartSwipeListeners() +=
        {this, kBeginScroll, [this](SwipeEventData) { m_scrollable->OnBeginScroll(); }};
    gestures.OnSwipingListeners() +=
        {this, kScroll, [this](SwipeEventData ev) { m_scrollable->OnScroll(ev.Delta); }};
    gestures.OnEndSwipeListeners() +=
        {this, kEndScroll, [this](SwipeEventData) { m_scrollable->OnEndScroll(); }};
    BuildCells();
}

void PtdSelection::BuildCells() {
    if (!m_reference) {
        Platform::Log::Warning("ptd selection on " + Name() + " has no reference image, it shows nothing");
        return;
    }
    std::vector<Platform::Sprite*> sprites =
        Platform::Runtime::Current().GetResources().LoadAllSprites(m_spriteFolder);
    if (sprites.empty())
        Platform::Log::Warning("ptd selection on " + Name() + " finds no pictures in " + m_spriteFolder);
    std::vector<Platform::Image*> cells =
        MakeImageCopies(*m_reference, *SceneObj(), static_cast<int>(sprites.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        Platform::Image* cell = cells[i];
        // The cells let touches through, so that taps and drags reach the strip's own gesture
        // handler.
        cell->SetRaycastTarget(false);
        cell->SetSprite(sprites[i]);
        if (m_maxSize > 0) ImageExtensions::SetMaxSize(*cell, m_maxSize);
        m_items.emplace_back(sprites[i]->Name(), cell);
    }
}

void PtdSelection::OnTap(Platform::Vec2 screenPos) {
    if (m_items.empty()) return;
    // The tap and the cells are compared in the strip's local space, so its scale on screen
    // matters: at a scale of 0.5, a gap of 100 on screen counts as 200.
    const Platform::Affine toLocal = Rect().WorldMatrix().Inverse();
    const Platform::Vec2 at = toLocal.Apply(screenPos);
    const std::string* nearest = nullptr;
    // Starting from the limit makes it the cutoff: with cells at 250 and 180 the second is chosen,
    // while one at exactly 200 is not. Of two equally near cells the earlier one stays.
    float best = MaxTapDistance;
    // Bound by reference because nearest keeps the address of name; with a copy per step it would
    // point to a string that is gone after the loop.
    for (const auto& [name, cell] : m_items) {
        const float d = (toLocal.Apply(cell->Rect().WorldPosition()) - at).Length();
        if (d < best) {
            best = d;
            nearest = &name;
        }
    }
    // The picture name becomes the event id, with m_senderId as the sender. A tap too far from the
    // cells sends nothing.
    if (nearest && m_hasSelectedEv) BroadcastEvent(BaseSenderEv(m_senderId, *nearest));
}

void PtdSelection::UpdateComponent(float dt) {
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

} // namespace Talvero
