/*
 * Fills one list row with a slot per required piece and ticks those slots from first to last.
 * InitContainer makes the slots and must come first, UpdateContainer then advances them each
 * frame, and OnItemDone hands each tick to the next open slot, whose position travels back up
 * through SetParticlePlace.
 */
#include "game/LarkmoorListContainer.h"

#include "game/LarkmoorList.h"
#include "game/LarkmoorListImage.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdTappable.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorListContainer);

void LarkmoorListContainer::Fields(Platform::FieldVisitor& v) {
    v.Field("m_template", m_template);
    v.Field("m_bgRect", m_bgRect);
}

void LarkmoorListContainer::InitContainer(LarkmoorList* controller, Platform::Vec2 pos, int totalEachItem,
                                          Platform::Sprite* itemSprite, std::string_view itemName, int index,
                                          bool isTappable) {
    m_controller = controller;
    m_indexImageDone = 0;
    m_rect = &Rect();
    m_rect->SetLocalScale({1, 1, 1});
    m_rect->SetAnchoredPosition(pos);
    m_itemName = std::string(itemName);
    if (index % 2 == 1 && m_bgRect) m_bgRect->SetRotationZ(-3);

    m_images.clear();
    if (!m_template) {
        Platform::Log::Error("row " + Owner()->Name() + " has no slot template");
    } else {
        // At least one slot is kept, which also prevents a division by zero in maxSize below.
        if (totalEachItem < 1) {
            Platform::Log::Error("" + std::to_string(totalEachItem) + " pieces per item, showing one slot");
            totalEachItem = 1;
        }
        Platform::SceneObject* slotParent = m_template->Owner()->Parent();
        m_images.push_back(m_template);
        for (int i = 1; i < totalEachItem; ++i) {
            Platform::SceneObject* copy = Platform::Instantiate(*m_template->Owner(), slotParent);
            if (auto* slot = copy ? copy->GetComponent<LarkmoorListImage>() : nullptr)
                m_images.push_back(slot);
        }
        // The slots share 150 units by the requested count, so three pieces get 50 each, even if a
        // copy failed.
        const float maxSize = 150.0f / static_cast<float>(totalEachItem);
        for (LarkmoorListImage* slot : m_images)
            slot->InitImage(this, itemSprite, maxSize);
    }
    if (isTappable) SetTappable(true);
}

void LarkmoorListContainer::UpdateContainer(float dt) {
    for (LarkmoorListImage* slot : m_images)
        slot->UpdateImage(dt);
}

void LarkmoorListContainer::OnItemDone() {
    // m_indexImageDone is both the number of ticked slots and the index of the next one: with two
    // slots it runs 0, 1, 2 and then stops.
    if (m_indexImageDone >= static_cast<int>(m_images.size())) return;
    m_images[static_cast<size_t>(m_indexImageDone)]->OnDone();
    ++m_indexImageDone;
    // The first tick already ends tapping, even while other slots are still open.
    SetTappable(false);
}

void LarkmoorListContainer::SetParticlePlace(Platform::Vec2 pos) {
    if (m_controller) m_controller->SetParticlePlace(pos);
}

void LarkmoorListContainer::SetTappable(bool tappable) {
    auto* tap = GetComponent<Talvero::PtdTappable>();
    if (!tap) return;
    // This appends to the id, turning "tap_" into "tap_milk" for the item "milk", so a row must be
    // made tappable only once.
    if (tappable && !tap->m_tapData.empty()) tap->m_tapData.front().m_eventId += m_itemName;
    tap->m_isInactive = !tappable;
    // The flag alone counts only at initialisation; a row ticked later must stop at once.
    tap->SetIsActive(tappable);
}

} // namespace Larkmoor
