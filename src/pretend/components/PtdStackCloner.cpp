/*
 * Builds a pile of pictures from a fixed set of image copies. Each copy is either in m_pools,
 * hidden and free, or in m_stacking, shown with the bottom one first. Stack moves a copy from the
 * pool to the top, OnTap moves the bottom one back, and both end in Restack, which lays out the
 * pile anew; UpdateComponent then advances the glide.
 */
#include "pretend/components/PtdStackCloner.h"

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "ui/CGestureHandler.h"
#include "util/ImageExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdStackCloner);

namespace {
enum Listener { kTap = 1 };
}

// Defined here because the header only declares CGestureHandler, and the unique_ptr member needs
// the full type to delete it.
PtdStackCloner::PtdStackCloner() = default;

PtdStackCloner::~PtdStackCloner() = default;

void PtdStackCloner::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_creamRef", m_creamRef);
    v.Field("m_maxItem", m_maxItem);
    v.Field("m_spriteFolder", m_spriteFolder);
    v.Field("m_cloneEvs", m_cloneEvs);
    v.Field("m_creamContainer", m_creamContainer);
    v.Field("m_spacing", m_spacing);
}

void PtdStackCloner::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string who = "ptd stack cloner on " + Name();
    m_spriteCollections.AddFolder(m_spriteFolder, who);
    if (SceneObj()) {
        m_gestureHandler = std::make_unique<CGestureHandler>(*SceneObj());
        m_gestureHandler->SetTappable();
        m_gestureHandler->OnTapListeners() += {this, kTap, [this](Platform::Vec2) { OnTap(); }};
    }
    if (!m_creamRef || !m_creamContainer || m_maxItem < 1) {
        Platform::Log::Warning(who +
                               " has no places for layers (a reference, a container and a count above 0)");
        // The pool stays empty on this path, so Stack returns early and Restack never reaches the
        // missing container.
        return;
    }
    m_pools = MakeImageCopies(*m_creamRef, *m_creamContainer->Owner(), m_maxItem);
    // No more layers than the pool holds can be shown, so neither list has to grow later.
    m_stacking.reserve(m_pools.size());
    m_rects.reserve(m_pools.size());
    for (Platform::Image* layer : m_pools)
        layer->Owner()->SetActive(false);
}

bool PtdStackCloner::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_cloneEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // The event id doubles as the picture name; an unknown name stacks nothing. Each receiver
        // that matches adds a layer, and the event is left unhandled.
        if (Platform::Sprite* sprite = m_spriteCollections.Find(ev.m_eventId)) Stack(sprite);
    }
    return false;
}

void PtdStackCloner::Stack(Platform::Sprite* sprite) {
    // When all copies are shown, further clone events are ignored until a tap frees one.
    if (m_pools.empty()) return;
    Platform::Image* layer = m_pools.back();
    m_pools.pop_back();
    layer->SetSprite(sprite);
    ImageExtensions::SetMaxSize(*layer, LayerSize);
    layer->Owner()->SetAsLastSibling();
    layer->Owner()->SetActive(true);
    m_stacking.push_back(layer);
    Restack();
}

void PtdStackCloner::OnTap() {
    if (!IsActive() || m_stacking.empty()) return;
    Platform::Image* bottom = m_stacking.front();
    bottom->Owner()->SetActive(false);
    m_pools.push_back(bottom);
    // Erasing at the front keeps the order of the rest, so the second layer becomes the new
    // bottom.
    m_stacking.erase(m_stacking.begin());
    Restack();
}

void PtdStackCloner::Restack() {
    m_rects.clear();
    for (Platform::Image* layer : m_stacking)
        m_rects.push_back(&layer->Rect());
    // Replaces the stacker together with any glide still under way.
    m_stacker.emplace(m_rects, SwipeAxis::Vertical, 1, m_spacing, m_creamContainer->AnchoredPosition(),
                      GlideTime);
}

void PtdStackCloner::UpdateComponent(float dt) {
    if (m_gestureHandler) m_gestureHandler->UpdateHandler(dt);
    if (m_stacker) m_stacker->UpdateStacker(dt);
}

} // namespace Talvero
