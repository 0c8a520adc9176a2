#pragma once
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class Text;
class UiRect;
} // namespace Platform

namespace Talvero {
class GamePersisters;
}

namespace Larkmoor {

class LarkmoorPersister;

// The payment counter: the child pays the checkout's total with the generated money, sees the
// change to take back, picks up the change pieces, and the finished game raises the progress.
class PaymentController : public Talvero::PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    // Shows what is still to pay, the thanks, or the change.
    void SetPriceText();
    void DecreaseTotal(int dec);

    // Cents still to pay; below 0 the child has paid too much.
    int CurrentPrice() const { return m_currentPrice; }
    int TotalChanges() const { return m_totalChanges; }
    int FinishedChanges() const { return m_finishedChanges; }

    Platform::Text* m_cashierText = nullptr;
    Platform::Text* m_changeText = nullptr;
    // Its event id is a prefix; the rest of a received id is the paid amount in cents.
    Talvero::BaseReceiverEv m_onReceiveMoneyEv;
    Talvero::BaseReceiverEv m_onChangeDoneEv;
    Talvero::BaseReceiverEv m_onGameDone;
    Talvero::BaseSenderEv m_onAllMoneyTakenEv;
    Talvero::BaseSenderEv m_onAllMoneyTakenHaveChangeEv;
    Talvero::BaseSenderEv m_onChangesDoneEv;
    Platform::UiRect* m_changeBillsArea = nullptr;
    Platform::UiRect* m_changeCoinsArea = nullptr;

  private:
    void OnReceiveMoney(const Talvero::BaseSenderEv& ev);
    void OnGameDone();

    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
    int m_currentPrice = 0;
    int m_totalChanges = 0;
    int m_finishedChanges = 0;
    // One finished game per visit raises the progress.
    bool m_gameDone = false;
};

} // namespace Larkmoor
