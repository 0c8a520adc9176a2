/*
 * Keeps the running balance of the payment counter and reacts to three kinds of event: money
 * handed over, a change piece finished and the game done. The balance starts at the persister's
 * total and falls with each payment, and its sign selects what the two texts show and which event
 * goes out. The change pieces are counted once at the start, and their finished count is later
 * compared with that number.
 */
#include "game/stations/PaymentController.h"

#include <string>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "game/stations/Utils.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(PaymentController);

namespace {

void Show(Platform::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The change pieces the money generator made: named after their template with "_" and an index.
int CountChanges(const Platform::UiRect* area) {
    if (!area || !area->Owner()) return 0;
    const Platform::SceneObject* obj = area->Owner();
    int n = 0;
    // Only direct children count. A template left unused keeps its plain name and is skipped,
    // which requires that template names contain no "_" of their own.
    for (size_t i = 0; i < obj->ChildCount(); ++i)
        if (obj->Child(i)->Name().find('_') != std::string::npos) ++n;
    return n;
}

} // namespace

void PaymentController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_cashierText", m_cashierText);
    v.Field("m_changeText", m_changeText);
    v.Field("m_onReceiveMoneyEv", m_onReceiveMoneyEv);
    v.Field("m_onChangeDoneEv", m_onChangeDoneEv);
    v.Field("m_onGameDone", m_onGameDone);
    v.Field("m_onAllMoneyTakenEv", m_onAllMoneyTakenEv);
    v.Field("m_onAllMoneyTakenHaveChangeEv", m_onAllMoneyTakenHaveChangeEv);
    v.Field("m_onChangesDoneEv", m_onChangesDoneEv);
    v.Field("m_changeBillsArea", m_changeBillsArea);
    v.Field("m_changeCoinsArea", m_changeCoinsArea);
}

void PaymentController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                      Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_persisters = sceneStarter.FindSystem<Talvero::GamePersisters>();
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    if (!m_persister) Platform::Log::Error("payment counter has no game persister, the progress is not kept");
    // Without a persister the price is 0, so SetPriceText goes straight to the thanks.
    m_currentPrice = m_persister ? m_persister->GetTotalPrice() : 0;
    m_gameDone = false;
    SetPriceText();
    // The money generator is a scene controller and has made the pieces by now.
    m_totalChanges = CountChanges(m_changeBillsArea) + CountChanges(m_changeCoinsArea);
    m_finishedChanges = 0;
}

// The events go out on every call that finds the balance at or below zero, not just on the first.
// For a price of 1250, a 1000 note leaves 250 and shows "2.50"; a second one leaves -750, and the
// change text shows "7.50".
void PaymentController::SetPriceText() {
    if (m_currentPrice > 0) {
        Show(m_cashierText, Utils::IntToCurrency(m_currentPrice));
    } else if (m_currentPrice == 0) {
        BroadcastEvent(m_onAllMoneyTakenEv);
        Show(m_cashierText, "");
        Show(m_changeText, "Thanks");
    } else {
        Show(m_cashierText, "");
        // The balance is negative here, so the sign is turned to show the change as a positive
        // amount.
        Show(m_changeText, "Change\n\n" + Utils::IntToCurrency(-m_currentPrice));
        BroadcastEvent(m_onAllMoneyTakenHaveChangeEv);
    }
}

void PaymentController::DecreaseTotal(int dec) {
    m_currentPrice -= dec;
    SetPriceText();
}

bool PaymentController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    // The base class sees every event first, and its result is dropped: the return value tells
    // only whether one of the receivers below took the event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_onReceiveMoneyEv.Matches(ev, scope)) {
        OnReceiveMoney(ev);
        return true;
    }
    if (m_onChangeDoneEv.Matches(ev, scope)) {
        ++m_finishedChanges;
        // The test is for equality, so the closing event goes out once, at the last counted piece;
        // further reports raise the count without repeating it.
        if (m_finishedChanges == m_totalChanges) {
            BroadcastEvent(m_onChangesDoneEv);
            Show(m_changeText, "Thanks!");
        }
        return true;
    }
    if (m_onGameDone.Matches(ev, scope)) {
        OnGameDone();
        return true;
    }
    return false;
}

void PaymentController::OnReceiveMoney(const Talvero::BaseSenderEv& ev) {
    int amount = 0;
    // The amount is whatever follows the receiver's own id: with a prefix of seven characters, the
    // eighth is the first digit.
    std::string_view payload = Utils::Payload(ev.m_eventId, m_onReceiveMoneyEv.m_eventId.size());
    if (!Utils::TryParseInt(payload, amount)) {
        Platform::Log::Warning("payment counter got money of '" + std::string(payload) +
                               "', which is not an amount");
        // An unreadable amount leaves the balance and both texts as they were.
        return;
    }
    m_currentPrice -= amount;
    SetPriceText();
}

void PaymentController::OnGameDone() {
    if (m_gameDone || !m_persister) return;
    // Set before the progress is raised, so a repeated event stops at the check above.
    m_gameDone = true;
    ++m_persister->GetSaveData()->m_progress;
    // Written at once, so that closing the app on the last screen keeps the finished game.
    m_persister->Save(m_persisters->Serializer());
}

} // namespace Larkmoor
