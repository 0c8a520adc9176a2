/*
 * Draws a random shopping list for an aisle and stores it in the persister, all from within the
 * constructor. A new list is made only when both length limits are positive and none is stored;
 * its length depends on the saved progress. Lobby aisles draw from their first category, while
 * other aisles with several categories take at most one item from each. Each pick is erased from
 * what is left, so no entry is drawn twice.
 */
#include "game/LarkmoorListRandom.h"

#include <algorithm>
#include <vector>

#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "platform/Log.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

LarkmoorListRandom::LarkmoorListRandom(LarkmoorAisle* aisleData, LarkmoorPersister* persister,
                                       bool resetPrevData)
    : m_random(Talvero::MathExtensions::GetRandom()), m_aisleData(aisleData), m_persister(persister) {
    if (!m_aisleData || !m_persister) {
        Platform::Log::Error("no aisle or no game persister, no list made");
        return;
    }
    // Set ahead of the early returns, so a list that is kept also gets this aisle's pieces per
    // item.
    m_persister->SetTotalPerItem(m_aisleData->m_totalEachItem);
    if (resetPrevData) m_persister->ClearItemList(m_aisleData->m_aisleName);
    if (m_aisleData->m_minTotalListItem <= 0 || m_aisleData->m_maxTotalListItem <= 0) return;
    // An existing list, even an emptied one, is kept.
    if (m_persister->GetItemList(m_aisleData->m_aisleName)) return;
    if (m_aisleData->m_isLobbyItem)
        GenerateLobbyList();
    else
        GenerateAisleList();
}

// With limits 3 and 8, progress 3 gives 6 and progress 5 gives 8, while progress 0 gives min.
// Limits that are zero or reversed also give min, and equal limits give that number whatever the
// progress.
int LarkmoorListRandom::GetTotalItemInList(int min) const {
    if (!m_aisleData || !m_persister) return min;
    const int lo = m_aisleData->m_minTotalListItem;
    const int hi = m_aisleData->m_maxTotalListItem;
    if (lo == 0 || hi == 0 || hi < lo) return min;
    if (lo == hi) return lo;
    const int progress = m_persister->GetProgress();
    if (progress <= 0) return min;
    // 2·progress without overflow for absurd saved values.
    return progress > hi / 2 ? hi : std::min(2 * progress, hi);
}

void LarkmoorListRandom::GenerateAisleList() {
    const std::string& aisleName = m_aisleData->m_aisleName;
    const auto& categories = m_aisleData->m_items;
    const int total = GetTotalItemInList(1);
    if (categories.size() > 1) {
        std::vector<size_t> left(categories.size());
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = i;
        // Capping the draws at the number of categories means left is never empty when a pick is
        // made.
        const size_t draws = std::min(static_cast<size_t>(total), left.size());
        for (size_t d = 0; d < draws; ++d) {
            // The result is used directly as an index, so Next has to exclude its upper bound.
            const size_t pick = static_cast<size_t>(m_random.Next(0, static_cast<int>(left.size())));
            const Items& category = categories[left[pick]];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
            if (category.item.empty()) {
                Platform::Log::Warning("category " + category.category + " of " + aisleName +
                                       " has no items");
                // An empty category still uses up its draw, so the list ends up one item shorter.
                continue;
            }
            const Item& item =
                category.item[static_cast<size_t>(m_random.Next(0, static_cast<int>(category.item.size())))];
            m_persister->AddItemList(aisleName, item, item.name);
        }
        return;
    }
    if (categories.empty()) return;
    std::vector<const Item*> left;
    for (const Item& item : categories.front().item)
        left.push_back(&item);
    const size_t draws = std::min(static_cast<size_t>(total), left.size());
    for (size_t d = 0; d < draws; ++d) {
        const size_t pick = static_cast<size_t>(m_random.Next(0, static_cast<int>(left.size())));
        const Item& item = *left[pick];
        // Erasing removes only the pointer; the item stays in the aisle's data, so the reference
        // is still valid below.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
        m_persister->AddItemList(aisleName, item, item.name);
    }
}

void LarkmoorListRandom::GenerateLobbyList() {
    if (m_aisleData->m_items.empty()) return;
    const std::string& aisleName = m_aisleData->m_aisleName;
    std::vector<const Item*> candidates;
    for (const Item& item : m_aisleData->m_items.front().item)
        candidates.push_back(&item);
    // A length of 6 with four candidates makes four draws, which lists every candidate once in
    // random order.
    const size_t draws = std::min(static_cast<size_t>(GetTotalItemInList(1)), candidates.size());
    for (size_t d = 0; d < draws; ++d) {
        const size_t pick = static_cast<size_t>(m_random.Next(0, static_cast<int>(candidates.size())));
        const Item& item = *candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        m_persister->AddItemList(aisleName, item, item.name);
    }
}

} // namespace Larkmoor
