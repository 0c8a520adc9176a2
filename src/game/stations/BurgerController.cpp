/*
 * Finds the place in the burger's stack for each topping and announces it. CheckTopping turns a
 * name into a place index: a listed topping gets its position in the list, another one the lowest
 * empty place. A place event broadcasts that index, and the correct event marks the place filled;
 * both ask CheckTopping, as does the hint. m_filledPlaces runs parallel to m_toppingPlaces and
 * decides how m_lowestEmptySpace moves on.
 */
#include "game/stations/BurgerController.h"

#include <string>

#include "core/ISceneStarter.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "game/stations/Utils.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(BurgerController);

void BurgerController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_placeToppingEv", m_placeToppingEv);
    v.Field("m_onCorrectToppingEv", m_onCorrectToppingEv);
    v.Field("m_toToppingAreaEv", m_toToppingAreaEv);
    v.Field("m_toppingPlaces", m_toppingPlaces);
}

void BurgerController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                     Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    auto* system = sceneStarter.FindSystem<LarkmoorSystem>();
    auto* persister = sceneStarter.FindPersister<LarkmoorPersister>();
    LarkmoorAisle* aisle = system ? system->GetAisleData() : nullptr;
    const std::vector<Item>* list =
        aisle && persister ? persister->GetLastItemList(aisle->m_aisleName) : nullptr;
    // A copy, so a topping's index, and with it its place, stays fixed whatever happens to the
    // persister's list.
    m_itemList = list ? *list : std::vector<Item>();
    if (!list)
        Platform::Log::Error(
            "burger counter: the aisle has no list, every topping fills the stack from the top");
    // The stack fills from the last index towards 0. With no places this is -1.
    m_lowestEmptySpace = static_cast<int>(m_toppingPlaces.size()) - 1;
    m_filledPlaces.assign(m_toppingPlaces.size(), 0);
}

int BurgerController::CheckTopping(std::string_view toppingName) const {
    // A name listed twice gets its first index. The index is not compared with the number of
    // places, so callers test it with IsPlace.
    for (size_t i = 0; i < m_itemList.size(); ++i)
        if (m_itemList[i].name == toppingName) return static_cast<int>(i);
    return m_lowestEmptySpace;
}

HintStep BurgerController::NextHintStep(std::string_view good, const HintStep& guess) const {
    const int p = CheckTopping(good);
    if (guess.kind != HintStep::Kind::Drag || !IsPlace(p) || !m_toppingPlaces[static_cast<size_t>(p)])
        return guess;
    // Only the end of the drag changes, to the place a drop of this good would be given.
    return HintStep::Drag(guess.at, m_toppingPlaces[static_cast<size_t>(p)]->WorldPosition());
}

bool BurgerController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_placeToppingEv.Matches(ev, scope)) {
        const int p = CheckTopping(Utils::Payload(ev.m_eventId, m_placeToppingEv.m_eventId.size()));
        if (IsPlace(p)) {
            // DrawAbovePlace moves the root of this component's own object, so events of another
            // scope leave the order alone.
            if (scope == Talvero::EventScope::Internal) DrawAbovePlace(p);
            BroadcastEvent(Talvero::BaseSenderEv(m_toToppingAreaEv.m_senderId,
                                                 m_toToppingAreaEv.m_eventId + std::to_string(p + 1)));
        }
        return true;
    }
    if (m_onCorrectToppingEv.Matches(ev, scope)) {
        const int p = CheckTopping(Utils::Payload(ev.m_eventId, m_onCorrectToppingEv.m_eventId.size()));
        if (IsPlace(p)) {
            m_filledPlaces[static_cast<size_t>(p)] = 1;
            // With five places, 4 the lowest empty and 3 already filled, filling 4 steps to 3 and
            // on to 2. The index stops at 0.
            if (p == m_lowestEmptySpace)
                while (m_lowestEmptySpace > 0 && m_filledPlaces[static_cast<size_t>(--m_lowestEmptySpace)]) {
                }
        }
        return true;
    }
    return false;
}

void BurgerController::DrawAbovePlace(int p) {
    Platform::UiRect* root = Owner() ? Owner()->RootTransform() : nullptr;
    Platform::SceneObject* topping = root ? root->Owner() : nullptr;
    Platform::UiRect* placeRect = m_toppingPlaces[static_cast<size_t>(p)];
    Platform::SceneObject* place = placeRect ? placeRect->Owner() : nullptr;
    // Sibling indices can be compared only under one parent.
    if (!topping || !place || !topping->Parent() || place->Parent() != topping->Parent()) {
        if (!m_warnedPlaces && topping)
            Platform::Log::Warning("burger counter: the places of " + topping->Name() +
                                   " are not its siblings, the stack draws in the order toppings arrive");
        m_warnedPlaces = true;
        return;
    }
    // The index the topping ends at, counted after it left its old one.
    const int at = place->SiblingIndex();
    // A topping at 2 with its place at 5 gets 5, as the place slips to 4 when the topping leaves;
    // a topping at 8 gets 6.
    topping->SetSiblingIndex(topping->SiblingIndex() < at ? at : at + 1);
}

} // namespace Larkmoor
