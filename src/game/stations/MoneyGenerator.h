#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "game/stations/Money.h"
#include "game/stations/Utils.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Script.h"

namespace Larkmoor {

class LarkmoorPersister;

// Lays out the money of the payment counter when the scene starts: notes that cover the price to
// pay, and the change the child takes back, which is what those notes pay beyond the price. Each
// list is ordered from the largest value to the smallest; the pay list holds 10.00.
class MoneyGenerator : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& sceneStarter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    void GeneratePayMoney(int totalPrice);
    // Shows the counted pieces: the k-th entry belongs to moneyObjects[k]. The first piece of a
    // kind is its template, the others copies of it, named after the template with "_" and
    // their index. Piece i lies at the kind's place i when it has one (the change on the tray's
    // compartments), otherwise at random near the template.
    void CreateMoneyObject(const MoneyCounts& numberOfMoney, const std::vector<Money>& moneyObjects);
    // originalPos moved by up to 20 units either way.
    float GetRandPos(float originalPos);

    // The change of the last GeneratePayMoney (the pay money's total minus the price), 0 before.
    int ChangeAmount() const { return m_changeAmount; }

    std::vector<Money> m_moneyObject;
    std::vector<Money> m_changeObject;

  private:
    static std::vector<int> ValuesOf(const std::vector<Money>& money);

    LarkmoorPersister* m_persister = nullptr;
    Platform::Random m_random{0};
    int m_changeAmount = 0;
};

} // namespace Larkmoor
