/*
 * Holds the shopping state of the run in one object made on demand, beside the saved progress
 * record. AddItemList enters a good under its aisle name in the remaining list, in a second list
 * kept whole, and in the counts. Fetched pieces then raise the count, while RemoveListItem
 * shortens the remaining list alone. Cart goods are gathered per aisle, apart from the lists. The
 * pointers handed out lead into this state, so they must not be kept across a flush or a clearing
 * of the aisle.
 */
#include "game/LarkmoorPersister.h"

#include <algorithm>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "util/StringExt.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorPersister);

void LarkmoorPersister::Init(Talvero::IDataSerializer& serializer) {
    CPersister<LarkmoorPersisterData>::Init(serializer);
    // A repeated Init keeps a shopping game already under way.
    if (!m_temp) m_temp = std::make_unique<LarkmoorTemporaryData>();
}

LarkmoorPersisterData* LarkmoorPersister::GetSaveData() {
    if (!m_data) m_data = CreateDefault();
    return m_data.get();
}

LarkmoorTemporaryData& LarkmoorPersister::Temp() {
    if (!m_temp) m_temp = std::make_unique<LarkmoorTemporaryData>();
    return *m_temp;
}

void LarkmoorPersister::FlushTemporaryObjects() {
    // Replacing the whole object brings back the field initialisers: m_newGame is true and the
    // total per item is 0 again. References obtained earlier from Temp() dangle from here on.
    m_temp = std::make_unique<LarkmoorTemporaryData>();
}

void LarkmoorPersister::AddItemList(std::string_view aisleName, const Item& randomItem,
                                    std::string_view keyName) {
    auto& t = Temp();
    t.m_itemList.GetOrAdd(aisleName).push_back(randomItem);
    t.m_itemLastList.GetOrAdd(aisleName).push_back(randomItem);
    auto& counts = t.m_itemNumberCount.GetOrAdd(aisleName);
    // An existing count is kept, so adding a good under a known key does not lose pieces already
    // counted.
    if (!counts.Find(keyName)) counts.GetOrAdd(keyName) = 0;
}

std::vector<Item>* LarkmoorPersister::GetItemList(std::string_view aisleName) {
    return Temp().m_itemList.Find(aisleName);
}

const std::vector<Item>* LarkmoorPersister::GetLastItemList(std::string_view aisleName) {
    return Temp().m_itemLastList.Find(aisleName);
}

void LarkmoorPersister::RemoveListItem(std::string_view aisleName, std::string_view itemName) {
    auto* list = GetItemList(aisleName);
    if (!list) return;
    // Removes the first match at most, comparing names through StringExt::IsEqual; the overload
    // taking an Item uses that type's own equality instead.
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const Item& i) { return Talvero::StringExt::IsEqual(i.name, itemName); });
    if (it != list->end()) list->erase(it);
}

void LarkmoorPersister::RemoveListItem(std::string_view aisleName, const Item& item) {
    auto* list = GetItemList(aisleName);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), item);
    if (it != list->end()) list->erase(it);
}

void LarkmoorPersister::ClearItemList(std::string_view aisleName) {
    auto& t = Temp();
    // A list emptied by removals still has its entry, so a finished aisle passes this check and is
    // cleared too.
    if (!t.m_itemList.Find(aisleName)) return;
    t.m_itemList.Remove(aisleName);
    t.m_itemLastList.Remove(aisleName);
    t.m_itemNumberCount.Remove(aisleName);
}

void LarkmoorPersister::AddCount(std::string_view aisleName, std::string_view itemName) {
    auto* counts = Temp().m_itemNumberCount.Find(aisleName);
    int* count = counts ? counts->Find(itemName) : nullptr;
    if (!count) {
        // Counts come with the generated list; start one rather than lose the piece.
        Platform::Log::Warning("no count for " + std::string(itemName) + " in " + std::string(aisleName));
        count = &Temp().m_itemNumberCount.GetOrAdd(aisleName).GetOrAdd(itemName);
    }
    ++*count;
}

int LarkmoorPersister::GetCount(std::string_view aisleName, std::string_view itemName) {
    auto* counts = Temp().m_itemNumberCount.Find(aisleName);
    int* count = counts ? counts->Find(itemName) : nullptr;
    return count ? *count : 0;
}

bool LarkmoorPersister::IsItemCountReached(std::string_view aisleName, std::string_view itemName) {
    // Equality, not a minimum: with 2 pieces per item, counts of 0 and 1 give false, 2 gives true
    // and 3 gives false again.
    return GetCount(aisleName, itemName) == Temp().m_totalPerItem;
}

void LarkmoorPersister::AddCartItem(std::string_view aisleName, const std::vector<CartItemData>& cartItems,
                                    bool listOnly) {
    auto& aisles = Temp().m_finishedAisle;
    FinishedAisle* finished = aisles.Find(aisleName);
    if (!finished) {
        finished = &aisles.GetOrAdd(aisleName);
        finished->m_aisleName = std::string(aisleName);
        finished->m_listOnlyItem = listOnly;
    }
    // Goods are appended without a check for duplicates, so saving the same good twice lists it
    // twice.
    finished->m_items.insert(finished->m_items.end(), cartItems.begin(), cartItems.end());
}

const std::vector<CartItemData>* LarkmoorPersister::GetCartItems(std::string_view aisleName) {
    const FinishedAisle* finished = GetFinishedAisle(aisleName);
    // An aisle saved with no goods yields a pointer to an empty vector, not null.
    return finished ? &finished->m_items : nullptr;
}

const FinishedAisle* LarkmoorPersister::GetFinishedAisle(std::string_view aisleName) {
    return Temp().m_finishedAisle.Find(aisleName);
}

std::vector<CartItemData> LarkmoorPersister::GetAllCartItems() {
    std::vector<CartItemData> all;
    Temp().m_finishedAisle.ForEach([&](const std::string&, const FinishedAisle& a) {
        // List-only aisles are left out here but can still be read through GetCartItems.
        if (!a.m_listOnlyItem) all.insert(all.end(), a.m_items.begin(), a.m_items.end());
    });
    return all;
}

} // namespace Larkmoor
