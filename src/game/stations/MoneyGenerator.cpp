/*
 * Works out which notes cover the price and which change comes back, and turns those counts into
 * visible scene objects. InitSceneController passes the persister's total to GeneratePayMoney,
 * which runs Utils::GenerateMoney once for the notes and once for the change and gives both
 * results to CreateMoneyObject. The change depends on the notes' total, so the notes have to be
 * counted first.
 */
#include "game/stations/MoneyGenerator.h"

#include <string>

#include "core/ISceneStarter.h"
#include "game/LarkmoorPersister.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(MoneyGenerator);

namespace {
// Every piece below 10.00 is paid with a 10.00 note.
constexpr int kPayMinValue = 1000;
constexpr float kPosSpread = 20;
} // namespace

void MoneyGenerator::Fields(Platform::FieldVisitor& v) {
    v.Field("m_moneyObject", m_moneyObject);
    v.Field("m_changeObject", m_changeObject);
}

void MoneyGenerator::InitSceneController(Talvero::ISceneStarter& sceneStarter) {
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    m_random = Talvero::MathExtensions::GetRandom();
    // A scene without pay money is accepted silently, so this test comes before the complaint
    // about the persister.
    if (m_moneyObject.empty()) return;
    if (!m_persister) {
        Platform::Log::Error("money generator has no game persister, no money is made");
        return;
    }
    GeneratePayMoney(m_persister->GetTotalPrice());
}

std::vector<int> MoneyGenerator::ValuesOf(const std::vector<Money>& money) {
    std::vector<int> values;
    values.reserve(money.size());
    for (const Money& m : money)
        values.push_back(m.value);
    return values;
}

void MoneyGenerator::GeneratePayMoney(int totalPrice) {
    int payTotal = 0;
    std::vector<int> payValues = ValuesOf(m_moneyObject);
    // For a price of 1250 and a list holding 1000 and 200, one 1000 note fits, the rest of 250 is
    // raised to a second, and payTotal is 2000. The change is then 750.
    CreateMoneyObject(Utils::GenerateMoney(&payValues, totalPrice, kPayMinValue, payTotal), m_moneyObject);

    // The change is what the notes pay beyond the price, so the tray holds what the sign shows.
    m_changeAmount = payTotal - totalPrice;
    // Nothing is laid on the tray when the notes match the price exactly, or when no notes were
    // made.
    if (m_changeAmount <= 0) return;
    int changeTotal = 0;
    std::vector<int> changeValues = ValuesOf(m_changeObject);
    // The minimum of 1 raises no positive value, so small coins stay small here.
    CreateMoneyObject(Utils::GenerateMoney(&changeValues, m_changeAmount, 1, changeTotal), m_changeObject);
}

void MoneyGenerator::CreateMoneyObject(const MoneyCounts& numberOfMoney,
                                       const std::vector<Money>& moneyObjects) {
    for (size_t k = 0; k < numberOfMoney.size() && k < moneyObjects.size(); ++k) {
        int count = numberOfMoney[k].second;
        if (count <= 0) continue;
        Platform::SceneObject* tmpl = moneyObjects[k].templateObject;
        if (!tmpl) {
            Platform::Log::Error("money of value " + Utils::IntToCurrency(moneyObjects[k].value) +
                                 " has no template, " + std::to_string(count) + " pieces are left out");
            continue;
        }
        // Position, name and parent are read before the loop because piece 0 is the template
        // itself: the loop renames and moves it, and later copies would inherit that.
        const Platform::Vec2 pos = tmpl->Rect().AnchoredPosition();
        const std::string name = tmpl->Name();
        Platform::SceneObject* parent = tmpl->Parent();
        for (int i = 0; i < count; ++i) {
            Platform::SceneObject* piece = i == 0 ? tmpl : Platform::Instantiate(*tmpl, parent);
            if (!piece) continue;
            piece->SetActive(true);
            // PaymentController counts the change pieces by the "_" in their names, so this suffix
            // has to stay.
            piece->SetName(name + "_" + std::to_string(i));
            if (piece->Parent() != parent) piece->SetParent(parent, false);
            Platform::UiRect& rect = piece->Rect();
            const std::vector<Platform::Vec2>& places = moneyObjects[k].places;
            if (!places.empty()) {
                // More pieces than places wrap around: with three places, piece 3 lies on place 0
                // again.
                rect.SetAnchoredPosition(places[static_cast<size_t>(i) % places.size()]);
            } else {
                float x = GetRandPos(pos.x);
                float y = GetRandPos(pos.y);
                rect.SetAnchoredPosition({x, y});
            }
            rect.SetLocalScale({1, 1, 1});
        }
    }
}

float MoneyGenerator::GetRandPos(float originalPos) {
    float a = m_random.Next(0.0f, kPosSpread);
    // The draw yields 1 or 2, an even choice of direction. With a drawn distance of 5, 100 becomes
    // 105 or 95.
    return m_random.Next(1, 3) == 1 ? originalPos + a : originalPos - a;
}

} // namespace Larkmoor
