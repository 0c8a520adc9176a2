#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IPersister.h"
#include "game/CartItemData.h"
#include "game/Item.h"
#include "game/LarkmoorKeyedMap.h"

namespace Talvero {
class ISceneStarter;
}

namespace Larkmoor {

// The content of "larkmoorsupermarket.txt": nothing but the progress counter.
struct LarkmoorPersisterData {
    // Completed checkouts; longer shopping lists follow from it.
    int m_progress = 0;

    void Fields(Platform::FieldVisitor& v) { v.Field("m_progress", m_progress); }
    bool IsPlausible(std::string& problem) const {
        if (m_progress >= 0) return true;
        problem = "m_progress: a negative number of checkouts";
        return false;
    }
};

// The shopping game of this run: lists, counts, cart and price. Kept in memory only, so a restart
// begins a new shopping game; it survives scene changes with the persister.
struct LarkmoorTemporaryData {
    LarkmoorKeyedMap<FinishedAisle> m_finishedAisle;
    LarkmoorKeyedMap<LarkmoorKeyedMap<int>> m_itemNumberCount;
    int m_totalPerItem = 0;
    bool m_newGame = true;
    // Per aisle: the listed items still to fetch.
    LarkmoorKeyedMap<std::vector<Item>> m_itemList;
    // Per aisle: the list as generated, never shortened (what the list views show).
    LarkmoorKeyedMap<std::vector<Item>> m_itemLastList;
    // Cents to pay at the checkout.
    int m_totalPrice = 0;
};

// The game's persister: saves the progress, and holds the shopping state of the run.
class LarkmoorPersister : public Talvero::CPersister<LarkmoorPersisterData> {
  public:
    static std::string GetPath() { return Talvero::PersisterPath("larkmoorsupermarket.txt"); }

    void Init(Talvero::IDataSerializer& serializer) override;

    // The saved record (a default one before Init).
    LarkmoorPersisterData* GetSaveData();
    int GetProgress() { return GetSaveData()->m_progress; }

    // Returns the shopping state to its reset values; the progress is untouched.
    void FlushTemporaryObjects();

    void AddItemList(std::string_view aisleName, const Item& randomItem, std::string_view keyName);
    // The aisle's remaining list, or null.
    std::vector<Item>* GetItemList(std::string_view aisleName);
    // The aisle's whole list as generated, or null.
    const std::vector<Item>* GetLastItemList(std::string_view aisleName);
    void RemoveListItem(std::string_view aisleName, std::string_view itemName);
    void RemoveListItem(std::string_view aisleName, const Item& item);
    // Forgets the aisle's list and counts, when it has a remaining list.
    void ClearItemList(std::string_view aisleName);

    void AddCount(std::string_view aisleName, std::string_view itemName);
    // True only when the count equals the pieces required per item.
    bool IsItemCountReached(std::string_view aisleName, std::string_view itemName);
    // The pieces of the item already in the cart (0 when it has no count).
    int GetCount(std::string_view aisleName, std::string_view itemName);

    void SetTotalPerItem(int total) { Temp().m_totalPerItem = total; }
    int GetTotalPerItem() { return Temp().m_totalPerItem; }
    void SetTotalPrice(int total) { Temp().m_totalPrice = total; }
    int GetTotalPrice() { return Temp().m_totalPrice; }
    void SetNewGame(bool flag) { Temp().m_newGame = flag; }
    bool GetNewGame() { return Temp().m_newGame; }

    // Appends the goods to the aisle's entry; the first save of an aisle fixes its listOnly.
    void AddCartItem(std::string_view aisleName, const std::vector<CartItemData>& cartItems, bool listOnly);
    // The aisle's saved goods, or null when it saved none.
    const std::vector<CartItemData>* GetCartItems(std::string_view aisleName);
    // Every saved good of the aisles shown in the cart, aisle by aisle in first-saved order.
    std::vector<CartItemData> GetAllCartItems();
    // The saved aisle, or null.
    const FinishedAisle* GetFinishedAisle(std::string_view aisleName);

    LarkmoorTemporaryData& Temp();

  protected:
    std::string FilePath() const override { return GetPath(); }

  private:
    std::unique_ptr<LarkmoorTemporaryData> m_temp;
};

} // namespace Larkmoor
