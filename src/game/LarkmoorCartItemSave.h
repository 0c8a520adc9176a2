#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/CartItemData.h"
#include "game/LarkmoorShopEvents.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {
class GamePersisters;
}

namespace Larkmoor {

class LarkmoorCartItem;
class LarkmoorPersister;
class LarkmoorSystem;

// Records the goods put in the cart (each its kind and its pictures) and writes them into the
// shopping state when told to. A save starts a new, empty record, so a further save in the same
// visit adds only what was recorded after the first.
class LarkmoorCartItemSave : public Talvero::PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    // Closes the good being put together, when there is one.
    void CreateItem();
    void SaveItems();

    const std::vector<CartItemData>& CartItems() const { return m_cartItems; }
    // The good being put together, or null.
    const CartItemData* NewItem() const { return m_newItem ? &*m_newItem : nullptr; }
    const std::string& AisleName() const { return m_aisleName; }
    bool ListOnly() const { return m_listOnly; }

    bool m_isInjectAisle = false;
    std::string m_injectedAisleName;
    LarkmoorCartItem* m_cartItem = nullptr;
    std::vector<AddImageEv> m_onAddImageEvs;
    std::vector<Talvero::BaseReceiverEv> m_onCreateCartItemEvs;
    std::vector<Talvero::BaseReceiverEv> m_onSaveCartItemEvs;

  private:
    void AddImage(const AddImageEv& entry);

    std::string m_aisleName;
    bool m_listOnly = false;
    std::vector<CartItemData> m_cartItems;
    std::optional<CartItemData> m_newItem;
    LarkmoorSystem* m_system = nullptr;
    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
