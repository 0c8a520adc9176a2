/*
 * Shows copies of a reference image at tapped points and hides them again on a flush event. Two
 * lists share the stamps: m_renderers holds the hidden ones and m_showings the visible ones. A tap
 * moves one from the first to the second, making a copy when none is free, and Flush moves them
 * all back. InitComponent has to run first, since it registers the tap listener and supplies the
 * first free stamp.
 */
#include "pretend/components/PtdRenderer.h"

#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRenderer);

namespace {
constexpr int kTapMethod = 1;
}

void PtdRenderer::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_reference", m_reference);
    v.Field("m_parentArea", m_parentArea);
    v.Field("m_flushEvs", m_flushEvs);
    v.Field("m_hasRenderedEv", m_hasRenderedEv);
    v.Field("m_onRenderedEv", m_onRenderedEv);
}

void PtdRenderer::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    if (!Owner()) return;
    Owner()->InitGestureHandler();
    if (CGestureHandler* gestures = Owner()->Gestures()) {
        gestures->SetTappable();
        OnTap::Listener listener(this, kTapMethod, [this](Platform::Vec2 p) { OnTap(p); });
        // A listener registered twice would place two stamps for one tap.
        if (!gestures->OnTapListeners().Contains(listener))
            gestures->OnTapListeners().Add(std::move(listener));
    }
    if (!m_reference || !m_reference->Owner()) {
        Platform::Log::Error("ptd renderer of " + Owner()->ObjectId() +
                             " has no reference, taps leave no stamps");
        return;
    }
    if (!m_parentArea || !m_parentArea->Owner())
        Platform::Log::Warning("ptd renderer of " + Owner()->ObjectId() +
                               " has no parent area, stamps stay where the reference is");
    // The reference doubles as the first stamp: it is hidden here and shown by the first tap, so
    // copies are needed only from the second stamp on.
    m_reference->Owner()->SetActive(false);
    m_renderers.push_back(m_reference);
}

bool PtdRenderer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const RendererEv& flush : m_flushEvs) {
        if (!flush.Matches(ev, scope)) continue;
        Flush();
        return true;
    }
    return false;
}

void PtdRenderer::OnTap(Platform::Vec2 p) {
    if (!IsActive() || !m_reference || !m_reference->Owner()) return;
    Platform::Image* stamp = nullptr;
    if (!m_renderers.empty()) {
        stamp = m_renderers.back();
        m_renderers.pop_back();
    } else {
        Platform::SceneObject* source = m_reference->Owner();
        // With no free stamp left, the reference is itself on show and may have moved under
        // m_parentArea, so the copy starts under whatever parent it has now.
        Platform::SceneObject* copy = Platform::Instantiate(*source, source->Parent());
        stamp = copy ? copy->GetComponent<Platform::Image>() : nullptr;
        if (!stamp) return;
        copy->SetName("renderer");
    }
    m_showings.push_back(stamp);
    Platform::SceneObject* obj = stamp->Owner();
    obj->Rect().SetWorldPosition(p);
    // Putting an object under itself or under one of its own descendants would close a loop in the
    // hierarchy, so in both cases the stamp keeps its parent.
    if (m_parentArea && m_parentArea->Owner() && m_parentArea->Owner() != obj &&
        !m_parentArea->Owner()->IsChildOf(obj))
        obj->SetParent(m_parentArea->Owner(), true);
    // Set after the parent change, so whatever that change did to the local scale is overwritten.
    obj->Rect().SetLocalScale({1, 1, 1});
    obj->SetActive(true);
    if (m_hasRenderedEv) BroadcastEvent(m_onRenderedEv);
}

void PtdRenderer::Flush() {
    // Stamps placed as A, B, C become free as C, B, A. OnTap also takes from the back, so the next
    // taps reuse A, then B, then C.
    while (!m_showings.empty()) {
        Platform::Image* stamp = m_showings.back();
        m_showings.pop_back();
        stamp->Owner()->SetActive(false);
        m_renderers.push_back(stamp);
    }
}

} // namespace Talvero
