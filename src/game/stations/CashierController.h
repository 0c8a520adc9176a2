#pragma once
#include <vector>

#include "game/stations/CashierItem.h"
#include "platform/Random.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class Text;
class UiRect;
} // namespace Platform

namespace Talvero {
class PtdObject;
}

namespace Larkmoor {

class LarkmoorPersister;

// The cashier: the cart's goods, dropped one by one on the belt, ride to the scanner, stop there
// until the scan is reported, get a random price added to the total and ride off the belt. A
// scanned good carries a copy of the price tag with its price. Goods still hidden under the cart
// place wait for room: each good put on the belt lets the latest waiting one in at its place.
class CashierController : public Talvero::PtdComponentActive, public Talvero::IUpdateableComponent {
  public:
    static constexpr float BeltSpeed = 500;
    static constexpr float ScanPosX = -60;
    static constexpr float DonePosX = -1000;
    // Prices are drawn from [MinPrice, MaxPrice) cents.
    static constexpr int MinPrice = 100;
    static constexpr int MaxPrice = 1000;

    void Fields(Platform::FieldVisitor& v) override;

    // Starts the price at 0 and the belt running, and takes the goods named "CartObject..." under
    // the cart place, in child order.
    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;

    void ToggleBelt(bool isMove);
    // Adds to the price to pay and shows the new total.
    void AddPrice(int inc);

    const std::vector<CashierItem>& CartItems() const { return m_cartItems; }
    bool IsBeltStopped() const { return m_stopBelt; }
    int TotalScanned() const { return m_totalScanned; }

    Talvero::PtdObject* m_belt = nullptr;
    Platform::UiRect* m_cartItemPlace = nullptr;
    Platform::Text* m_cashierText = nullptr;
    // Copied onto each scanned good, its first text showing the price; kept hidden itself.
    Platform::UiRect* m_priceTag = nullptr;
    // Its event id is a prefix; the rest of a received id is the index of the dropped good.
    Talvero::BaseReceiverEv m_onDropItemEv;
    Talvero::BaseReceiverEv m_onScanItemDone;
    Talvero::BaseSenderEv m_onScanItemEv;
    Talvero::BaseSenderEv m_onAllItemsScanned;

  private:
    void OnDropItem(const Talvero::BaseSenderEv& ev);
    // Shows the latest waiting good at the place the good `freed` had in the cart.
    void LetNextIn(const CashierItem& freed);
    void TagPrice(Platform::UiRect& good, int price);

    std::vector<CashierItem> m_cartItems;
    LarkmoorPersister* m_persister = nullptr;
    Platform::Random m_random{0};
    bool m_stopBelt = false;
    int m_totalScanned = 0;
    // The good waiting at the scanner; none between scans.
    Platform::UiRect* m_atScanner = nullptr;
};

} // namespace Larkmoor
