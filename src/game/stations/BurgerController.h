#pragma once
#include <string_view>
#include <vector>

#include "game/IHintSteps.h"
#include "game/Item.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class UiRect;
}

namespace Larkmoor {

// The burger counter: a topping goes to the place of the stack given by its position on the
// aisle's list; toppings that are not listed fill the stack from its top place downwards.
// A topping that asks for its own place is drawn just above that place's object, so where the
// places are siblings of the toppings, in stack order, the stack draws from the bottom up whatever
// order its toppings came in, and what follows the last place (the bun's top) stays in front.
// The hint drags the listed topping to its own place on the bun.
class BurgerController : public Talvero::PtdComponentActive, public IHintSteps {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    // The index of the first listed item of exactly that name; otherwise the place unlisted
    // toppings take.
    int CheckTopping(std::string_view toppingName) const;
    // The shop's drag of the topping, ending on the topping's place instead of the goal.
    HintStep NextHintStep(std::string_view good, const HintStep& guess) const override;

    int LowestEmptySpace() const { return m_lowestEmptySpace; }

    // Their event ids are prefixes; the rest of a received id is the topping's item name.
    Talvero::BaseReceiverEv m_placeToppingEv;
    Talvero::BaseReceiverEv m_onCorrectToppingEv;
    // Its event id is a prefix to which the place number (from 1) is appended.
    Talvero::BaseSenderEv m_toToppingAreaEv;
    std::vector<Platform::UiRect*> m_toppingPlaces;

  private:
    bool IsPlace(int p) const { return p >= 0 && p < static_cast<int>(m_filledPlaces.size()); }
    void DrawAbovePlace(int p);

    std::vector<Item> m_itemList;
    std::vector<int> m_filledPlaces;
    int m_lowestEmptySpace = 0;
    bool m_warnedPlaces = false;
};

} // namespace Larkmoor
