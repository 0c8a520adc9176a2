/*
 * Runs a checkout belt on which dropped goods ride left, stop at the scanner and get a price. A
 * drop event marks its good as placed and lets a hidden one into the freed cart place.
 * UpdateComponent then moves the placed goods until one reaches ScanPosX, where it stops the belt
 * and sends the scan event. The scan-done event prices that good through AddPrice and TagPrice and
 * starts the belt again. The flags in each CashierItem, m_stopBelt and m_atScanner carry the state
 * between events and frames.
 */
#include "game/stations/CashierController.h"

#include <string>

#include "core/ISceneStarter.h"
#include "game/LarkmoorPersister.h"
#include "game/stations/Utils.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(CashierController);

namespace {
constexpr std::string_view kBeltTween = "tw_move";
constexpr std::string_view kCartObjectName = "CartObject";
} // namespace

void CashierController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_belt", m_belt);
    v.Field("m_cartItemPlace", m_cartItemPlace);
    v.Field("m_cashierText", m_cashierText);
    v.Field("m_priceTag", m_priceTag);
    v.Field("m_onDropItemEv", m_onDropItemEv);
    v.Field("m_onScanItemDone", m_onScanItemDone);
    v.Field("m_onScanItemEv", m_onScanItemEv);
    v.Field("m_onAllItemsScanned", m_onAllItemsScanned);
}

void CashierController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                      Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    if (m_persister)
        m_persister->SetTotalPrice(0);
    else
        Platform::Log::Error("cashier has no game persister, prices are not kept");
    ToggleBelt(true);
    m_random = Talvero::MathExtensions::GetRandom();
    m_cartItems.clear();
    m_totalScanned = 0;
    m_atScanner = nullptr;
    if (m_priceTag) m_priceTag->Owner()->SetActive(false);
    // Without the place the list stays empty, so OnDropItem refuses every index.
    if (!m_cartItemPlace) {
        Platform::Log::Error("cashier has no cart item place, there are no goods to scan");
        return;
    }
    Platform::SceneObject* place = m_cartItemPlace->Owner();
    for (size_t i = 0; i < place->ChildCount(); ++i) {
        Platform::SceneObject* child = place->Child(i);
        // Drop events count only the goods kept here: with children "Shadow", "CartObject1" and
        // "CartObject2", index 1 means "CartObject2".
        if (child->Name().find(kCartObjectName) == std::string::npos) continue;
        m_cartItems.emplace_back(&child->Rect());
        m_cartItems.back().home = child->Rect().AnchoredPosition();
    }
}

void CashierController::ToggleBelt(bool isMove) {
    if (m_belt) {
        if (isMove)
            m_belt->Tweener().PlayExistingTween({kBeltTween});
        else
            m_belt->Tweener().StopTween(kBeltTween);
    }
    m_stopBelt = !isMove;
}

// The running total lives in the persister: with 250 stored, an inc of 300 stores and shows 550.
// Without a persister nothing adds up and the text shows the latest price alone.
void CashierController::AddPrice(int inc) {
    int total = inc;
    if (m_persister) {
        total += m_persister->GetTotalPrice();
        m_persister->SetTotalPrice(total);
    }
    if (m_cashierText) m_cashierText->SetText(Utils::IntToCurrency(total));
}

bool CashierController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_onDropItemEv.Matches(ev, scope)) {
        OnDropItem(ev);
        return true;
    }
    if (m_onScanItemDone.Matches(ev, scope)) {
        const int price = m_random.Next(MinPrice, MaxPrice);
        AddPrice(price);
        if (m_atScanner) TagPrice(*m_atScanner, price);
        m_atScanner = nullptr;
        ToggleBelt(true);
        ++m_totalScanned;
        // The equality sends this event once, on the scan that completes the count: with three
        // goods, on the third report.
        if (m_totalScanned == static_cast<int>(m_cartItems.size())) BroadcastEvent(m_onAllItemsScanned);
        return true;
    }
    return false;
}

void CashierController::TagPrice(Platform::UiRect& good, int price) {
    if (!m_priceTag) return;
    // The copy is made a child of the good, so it rides along the belt with it.
    Platform::SceneObject* tag = Platform::Instantiate(*m_priceTag->Owner(), good.Owner());
    if (!tag) return;
    tag->SetName(m_priceTag->Owner()->Name());
    tag->SetActive(true);
    if (auto* text = tag->GetComponentInChildren<Platform::Text>(true)) text->SetText(Utils::IntToCurrency(price));
}

void CashierController::OnDropItem(const Talvero::BaseSenderEv& ev) {
    int index = -1;
    std::string_view payload = Utils::Payload(ev.m_eventId, m_onDropItemEv.m_eventId.size());
    if (!Utils::TryParseInt(payload, index) || index < 0 || index >= static_cast<int>(m_cartItems.size())) {
        Platform::Log::Warning("cashier got a drop of good '" + std::string(payload) +
                               "', which is not on the belt");
        return;
    }
    CashierItem& item = m_cartItems[static_cast<size_t>(index)];
    // A repeated drop of the same good must stop here, or LetNextIn would bring a second good into
    // the same cart place.
    if (item.isPlaced) return;
    item.isPlaced = true;
    LetNextIn(item);
}

void CashierController::LetNextIn(const CashierItem& freed) {
    for (auto it = m_cartItems.rbegin(); it != m_cartItems.rend(); ++it) {
        if (it->isPlaced || !it->cartItem || it->cartItem->Owner()->ActiveSelf()) continue;
        // The newcomer inherits the place as its own home, so a place can be refilled repeatedly:
        // if good 5 enters where good 1 lay, dropping good 5 later lets the next one in there too.
        it->home = freed.home;
        it->cartItem->SetAnchoredPosition(freed.home);
        it->cartItem->Owner()->SetActive(true);
        return;
    }
}

void CashierController::UpdateComponent(float dt) {
    if (m_stopBelt) return;
    for (CashierItem& item : m_cartItems) {
        if (!item.isPlaced || item.isDone || !item.cartItem) continue;
        Platform::Vec2 pos = item.cartItem->AnchoredPosition();
        pos.x -= BeltSpeed * dt;
        bool reachedScanner = false;
        if (pos.x <= DonePosX) {
            item.isDone = true;
        } else if (pos.x <= ScanPosX && !item.isScanned) {
            // The good is set exactly on the scanner even when the frame overshoots: from -55 with
            // dt 0.02 it would reach -65 and is put at -60. The isScanned flag lets it move past
            // this point once the belt runs again.
            pos.x = ScanPosX;
            item.isScanned = true;
            reachedScanner = true;
            m_atScanner = item.cartItem;
        }
        item.cartItem->SetAnchoredPosition(pos);
        if (reachedScanner) {
            // The rest of this pass still moves; from the next frame on the belt waits.
            ToggleBelt(false);
            BroadcastEvent(m_onScanItemEv);
        }
    }
}

} // namespace Larkmoor
