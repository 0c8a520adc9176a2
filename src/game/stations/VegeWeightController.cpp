/*
 * Runs the weighing round as a chain of received and broadcast events. Initialising collects the
 * bags whose names are on the persister's item list, and starting the game announces the first
 * one. A display event then deals pictures onto the buttons, a right press is reported, and the
 * stamp event moves on to the next bag until a done event ends the round. m_indexVege ties the
 * steps together: it is the bag's position in m_bags and also that of its vegetable in the aisle's
 * first category, so both lists must keep the same order.
 */
#include "game/stations/VegeWeightController.h"

#include <algorithm>
#include <charconv>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "game/stations/Utils.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/ImageExtensions.h"
#include "util/MathExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(VegeWeightController);

namespace {
constexpr std::string_view kAisleId = "vege";
constexpr std::string_view kSenderId = "vegeweightcontroller";
// Except for kDone, these ids are prefixes: Send appends the bag's number, counted from 1.
constexpr std::string_view kShowBag = "ev_show_bag";
constexpr std::string_view kDone = "ev_done";
constexpr std::string_view kCorrect = "ev_correct";
constexpr std::string_view kStampDone = "ev_stamp_done";
} // namespace

void VegeWeightController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_bags", m_bags);
    // The order of the buttons matters: a press event names a button by its position in this list
    // plus one.
    v.Field("m_buttons", m_buttons);
    v.Field("m_randomDisplayEv", m_randomDisplayEv);
    v.Field("m_checkCorrectButtonEv", m_checkCorrectButtonEv);
    v.Field("m_stampDoneEv", m_stampDoneEv);
}

void VegeWeightController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                         Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_system = sceneStarter.FindSystem<LarkmoorSystem>();
    if (m_system) m_system->InitAisleData(kAisleId);
    m_aisle = m_system ? m_system->GetAisleData() : nullptr;
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    m_activeBag.clear();
    // Starting at -1 lets the first NextBag step onto bag 0.
    m_indexActiveBag = -1;
    m_awaitingAnswer = false;
    m_rand = Talvero::MathExtensions::GetRandom();
    if (!m_aisle) {
        Platform::Log::Error("vegetable scale: no vegetable aisle, there is nothing to weigh");
        return;
    }
    const std::vector<Item>* vegetables = m_aisle->m_items.empty() ? nullptr : &m_aisle->m_items[0].item;
    // A null slot is skipped but still counts as a place. A mismatch is only logged, and the round
    // goes on.
    for (size_t i = 0; i < m_bags.size(); ++i) {
        if (!m_bags[i]) continue;
        const std::string& name = m_bags[i]->Name();
        if (!vegetables || i >= vegetables->size() || (*vegetables)[i].name != name)
            Platform::Log::Error("vegetable scale: bag '" + name +
                                 "' matches no vegetable of the aisle at its place");
    }
    const std::vector<Item>* list =
        m_persister ? m_persister->GetLastItemList(m_aisle->m_aisleName) : nullptr;
    // Without a list no bag becomes active, so the first NextBag reports the round as done at
    // once.
    if (!list) return;
    // The outer loop runs over the list, so bags come up in list order, not in the order of
    // m_bags.
    for (const Item& item : *list)
        for (Platform::SceneObject* bag : m_bags)
            if (bag && bag->Name() == item.name) {
                bag->SetActive(true);
                m_activeBag.push_back(bag);
            }
}

void VegeWeightController::OnStartGame() {
    PtdComponentActive::OnStartGame();
    NextBag();
}

// Steps to the next active bag. With two active bags, the calls announce index 0, then index 1,
// then send the done event as the index reaches 2; later calls change nothing.
void VegeWeightController::NextBag() {
    const int bags = static_cast<int>(m_activeBag.size());
    // Past the end (a stamp reported after the last bag) there is nothing left to announce.
    if (m_indexActiveBag >= bags) return;
    ++m_indexActiveBag;
    m_awaitingAnswer = false;
    if (m_indexActiveBag == bags) {
        BroadcastEvent(Talvero::BaseSenderEv(std::string(kSenderId), std::string(kDone)));
        return;
    }
    // The search succeeds because active bags are taken from m_bags.
    const auto at =
        std::find(m_bags.begin(), m_bags.end(), m_activeBag[static_cast<size_t>(m_indexActiveBag)]);
    m_indexVege = static_cast<int>(at - m_bags.begin());
    Send(kShowBag, m_indexVege + 1);
}

int VegeWeightController::VegetableCount() const {
    return m_aisle && !m_aisle->m_items.empty() ? static_cast<int>(m_aisle->m_items[0].item.size()) : 0;
}

// Erasing by value removes the drawn element because the choice lists hold distinct numbers. An
// empty list gives -1, which the dealing loop reads as "no vegetable left".
int VegeWeightController::GetIndex(std::vector<int>& list) {
    if (list.empty()) return -1;
    const int value = list[static_cast<size_t>(m_rand.Next(0, static_cast<int>(list.size())))];
    list.erase(std::find(list.begin(), list.end(), value));
    return value;
}

void VegeWeightController::RandoButtonsDisplay() {
    const int vegetables = VegetableCount();
    m_vegeChoices.clear();
    for (int i = 0; i < vegetables; ++i)
        m_vegeChoices.push_back(i);
    m_buttonChoices.clear();
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
        m_buttonChoices.push_back(i);
    if (m_buttonChoices.empty()) return;
    // This check also guarantees that the search for m_indexVege below finds an element to erase.
    if (m_indexVege >= vegetables) {
        Platform::Log::Error("vegetable scale: bag " + std::to_string(m_indexVege + 1) +
                             " has no vegetable picture, the buttons stay as they are");
        return;
    }
    m_correctButton = GetIndex(m_buttonChoices);
    // The right vegetable leaves the pool before the other buttons draw. With five vegetables and
    // m_indexVege 2, the wrong buttons draw from 0, 1, 3 and 4.
    m_vegeChoices.erase(std::find(m_vegeChoices.begin(), m_vegeChoices.end(), m_indexVege));
    AssignButtonSpite(m_correctButton, m_indexVege);
    m_awaitingAnswer = true;
    while (!m_buttonChoices.empty()) {
        const int button = GetIndex(m_buttonChoices);
        const int vegetable = GetIndex(m_vegeChoices);
        if (vegetable < 0) {
            Platform::Log::Error("vegetable scale: fewer vegetables than buttons, button " +
                                 std::to_string(button + 1) + " keeps its picture");
            // The loop still ends, since each pass has already removed one button from the
            // choices.
            continue;
        }
        AssignButtonSpite(button, vegetable);
    }
}

// VegetableCount is 0 without an aisle or category, so the range check also guards the access to
// m_aisle below.
void VegeWeightController::AssignButtonSpite(int indexButton, int indexVege) {
    if (indexButton < 0 || indexButton >= static_cast<int>(m_buttons.size()) || indexVege < 0 ||
        indexVege >= VegetableCount())
        return;
    Platform::Image* button = m_buttons[static_cast<size_t>(indexButton)];
    if (!button) return;
    Platform::Sprite* sprite = m_aisle->m_items[0].item[static_cast<size_t>(indexVege)].sprite;
    button->SetSprite(sprite);
    // Resetting to the native size first keeps the scaling from adding up over repeated deals: a
    // 200 by 100 sprite comes out at 60 by 30 each time.
    button->SetNativeSize();
    Platform::UiRect& rect = button->Owner()->Rect();
    const Platform::Vec2 native = rect.SizeDelta();
    rect.SetSizeDelta(native * ButtonPictureShare);
    Talvero::ImageExtensions::SetAlpha(*button, 1);
}

bool VegeWeightController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_randomDisplayEv.Matches(ev, scope)) {
        RandoButtonsDisplay();
        return true;
    }
    if (m_checkCorrectButtonEv.Matches(ev, scope)) {
        OnButtonPressed(ev);
        return true;
    }
    if (m_stampDoneEv.Matches(ev, scope)) {
        // Sent before NextBag, which overwrites m_indexVege with the next bag's position.
        Send(kStampDone, m_indexVege + 1);
        NextBag();
        return true;
    }
    return false;
}

void VegeWeightController::OnButtonPressed(const Talvero::BaseSenderEv& ev) {
    int pressed = 0;
    const std::string_view payload = Utils::Payload(ev.m_eventId, m_checkCorrectButtonEv.m_eventId.size());
    if (!Utils::TryParseInt(payload, pressed)) {
        Platform::Log::Warning("vegetable scale: button '" + std::string(payload) +
                               "' is not a button number");
        return;
    }
    // Event numbers count from 1 and m_correctButton from 0, so a payload of "2" is right when
    // m_correctButton is 1.
    if (pressed == m_correctButton + 1) {
        if (m_sfxManager) {
            m_sfxManager->PlaySound("list_checked");
            m_sfxManager->PlaySound("print");
        }
        // Ends the hint until the next deal. A wrong press leaves the flag alone, so the hint
        // keeps pointing at the right button.
        m_awaitingAnswer = false;
        Send(kCorrect, m_indexVege + 1);
    } else if (m_sfxManager) {
        m_sfxManager->PlaySound("list_wrong");
    }
}

HintStep VegeWeightController::NextHintStep(std::string_view, const HintStep&) const {
    if (!m_awaitingAnswer || m_correctButton < 0 || m_correctButton >= static_cast<int>(m_buttons.size()))
        return {};
    const Platform::Image* button = m_buttons[static_cast<size_t>(m_correctButton)];
    return button ? HintStep::Tap(button->Owner()->Rect().WorldPosition()) : HintStep();
}

// Joins prefix and number without a separator: kShowBag with 3 becomes "ev_show_bag3".
void VegeWeightController::Send(std::string_view prefix, int number) {
    std::string id(prefix);
    id += std::to_string(number);
    BroadcastEvent(Talvero::BaseSenderEv(std::string(kSenderId), std::move(id)));
}

} // namespace Larkmoor
