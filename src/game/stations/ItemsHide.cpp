/*
 * Decides which object stands in each shelf slot of an aisle. InitSceneController first collects
 * the aisle name, the persister and the random source, because HideItems draws on all three.
 * HideItems then works in two passes: one hides every object of every group, the next turns a
 * single object per group back on. The subclasses supply only the name comparison, through
 * Matches.
 */
#include "game/stations/ItemsHide.h"

#include <algorithm>

#include "core/ISceneStarter.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(MakeupItemsHide);
PLATFORM_REGISTER_SCRIPT(ClothItemsHide);

void ShelfItemsHide::Fields(Platform::FieldVisitor& v) {
    v.Field("m_itemsGroups", m_itemsGroups);
}

void ShelfItemsHide::InitSceneController(Talvero::ISceneStarter& sceneStarter) {
    auto* system = sceneStarter.FindSystem<LarkmoorSystem>();
    LarkmoorAisle* aisle = system ? system->GetAisleData() : nullptr;
    m_aisleName = aisle ? aisle->m_aisleName : std::string();
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    m_random = Talvero::MathExtensions::GetRandom();
    HideItems();
}

void ShelfItemsHide::HideItems() {
    for (ItemGroup& group : m_itemsGroups) {
        // Null entries are removed for good, since both this pass and the next dereference the
        // objects without a check.
        group.m_items.erase(std::remove(group.m_items.begin(), group.m_items.end(), nullptr),
                            group.m_items.end());
        for (Platform::SceneObject* item : group.m_items)
            item->SetActive(false);
    }
    const std::vector<Item>* list = m_persister ? m_persister->GetItemList(m_aisleName) : nullptr;
    if (!list)
        Platform::Log::Warning("shelf filler: aisle '" + m_aisleName +
                               "' has no list, every slot shows a random item");
    std::string lower;
    for (ItemGroup& group : m_itemsGroups) {
        // A group with nothing left has no index to draw, so its slot stays bare.
        if (group.m_items.empty()) continue;
        Platform::SceneObject* shown = nullptr;
        for (Platform::SceneObject* object : group.m_items) {
            lower = object->Name();
            // Only the letters A to Z change, 'Q' becoming 'q'. The list's names are compared as
            // they are, so one with a capital letter never equals a lowered name.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            if (list && std::any_of(list->begin(), list->end(),
                                    [&](const Item& item) { return Matches(lower, item.name); })) {
                // The order within the group decides, not the order of the list.
                shown = object;
                break;
            }
        }
        if (!shown)
            shown =
                group.m_items[static_cast<size_t>(m_random.Next(0, static_cast<int>(group.m_items.size())))];
        shown->SetActive(true);
    }
}

} // namespace Larkmoor
