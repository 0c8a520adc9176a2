/*
 * Keeps a fixed stock of hidden image copies and moves them between two stacks: m_items holds the
 * free ones and m_released the shown ones, in the order they appeared. A clone event sends one
 * copy through Show, and an undo event brings the newest back. Each copy sits in just one of the
 * stacks, so together they hold the number made in InitComponent.
 */
#include "pretend/components/PtdCloneable.h"

#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdCloneable);

void PtdCloneable::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_reference", m_reference);
    v.Field("m_cloneArea", m_cloneArea);
    v.Field("m_spriteFolders", m_spriteFolders);
    v.Field("m_maxCount", m_maxCount);
    v.Field("m_cloneEvs", m_cloneEvs);
    v.Field("m_undoEvs", m_undoEvs);
    v.Field("m_hasClonedEv", m_hasClonedEv);
    v.Field("m_clonedEv", m_clonedEv);
    v.Field("m_hasUndoneEv", m_hasUndoneEv);
    v.Field("m_undoneEv", m_undoneEv);
    v.Field("m_maxSize", m_maxSize);
}

void PtdCloneable::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string who = "ptd cloneable on " + Name();
    for (const std::string& folder : m_spriteFolders)
        m_sprites.AddFolder(folder, who);
    if (!m_reference || !m_cloneArea) {
        Platform::Log::Warning(who + " has no reference or clone area, it shows no copies");
        // The stock stays empty here, so clone events are still matched and answered with true but
        // show nothing.
        return;
    }
    if (m_maxCount < 1) Platform::Log::Warning(who + " makes no copies (its count is below 1)");
    m_items = MakeImageCopies(*m_reference, *m_cloneArea->Owner(), m_maxCount);
    // A copy is only ever moved over from m_items, so this capacity is enough for the whole run.
    m_released.reserve(m_items.size());
    for (Platform::Image* copy : m_items)
        copy->Owner()->SetActive(false);
}

bool PtdCloneable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& receiver : m_cloneEvs) {
        if (!receiver.Matches(ev, scope)) continue;
        // Running out is silent.
        if (!m_items.empty()) Show(ev.m_eventId);
        return true;
    }
    for (const BaseReceiverEv& receiver : m_undoEvs) {
        // Unlike the clone loop, this one goes on after a match: two matching receivers take back
        // two copies, and the result is false either way. An empty stack makes the undo do
        // nothing, without an undone event.
        if (!receiver.Matches(ev, scope) || m_released.empty()) continue;
        Platform::Image* copy = m_released.back();
        m_released.pop_back();
        copy->Owner()->SetActive(false);
        m_items.push_back(copy);
        if (m_hasUndoneEv) BroadcastEvent(m_undoneEv);
    }
    return false;
}

void PtdCloneable::Show(const std::string& spriteName) {
    Platform::Image* copy = m_items.back();
    m_items.pop_back();
    copy->SetSprite(m_sprites.Find(spriteName));
    // Scales the larger side to m_maxSize and keeps the proportions. With a maximum of 100, a 400
    // by 200 picture gets the factor 0.25 and becomes 100 by 50; a smaller picture is enlarged the
    // same way. A maximum of 0 or less leaves the size alone, as does a missing sprite.
    if (m_maxSize > 0 && copy->GetSprite()) {
        copy->SetNativeSize();
        const Platform::Vec2 size = copy->Rect().Size();
        const float larger = std::max(size.x, size.y);
        if (larger > 0) UiRectExtensions::SetSize(copy->Rect(), size * (m_maxSize / larger));
    }
    copy->Owner()->SetActive(true);
    copy->Owner()->SetAsLastSibling();
    // Recorded before the event goes out, so that a listener that undoes at once finds this copy
    // on top.
    m_released.push_back(copy);
    if (m_hasClonedEv) BroadcastEvent(m_clonedEv);
}

} // namespace Talvero
