#pragma once
#include <string>
#include <vector>

#include "game/IHintSteps.h"
#include "platform/Random.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class Image;
class SceneObject;
} // namespace Platform

namespace Talvero {
class SfxManager;
}

namespace Larkmoor {

class LarkmoorAisle;
class LarkmoorPersister;
class LarkmoorSystem;

// The vegetable scale: the bags of the listed vegetables come one at a time; for each, the
// answer buttons show different vegetables with one right answer, and a right press has the
// label printed and stamped before the next bag comes. The hint taps the button of the vegetable
// on the scale.
class VegeWeightController : public Talvero::PtdComponentActive, public IHintSteps {
  public:
    // Each button picture is this share of its sprite's native size.
    static constexpr float ButtonPictureShare = 1.0f / 3.0f * 0.9f;

    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;

    void NextBag();
    // Deals the vegetable pictures onto the buttons: one right, every button different.
    void RandoButtonsDisplay();
    // Takes a random element out of the list and returns it.
    int GetIndex(std::vector<int>& list);
    void AssignButtonSpite(int indexButton, int indexVege);
    // The right button while the buttons wait for an answer; nothing before they are dealt and
    // from the right answer until the next bag's buttons.
    HintStep NextHintStep(std::string_view good, const HintStep& guess) const override;

    const std::vector<Platform::SceneObject*>& ActiveBags() const { return m_activeBag; }
    int IndexActiveBag() const { return m_indexActiveBag; }
    int IndexVege() const { return m_indexVege; }
    int CorrectButton() const { return m_correctButton; }

    std::vector<Platform::SceneObject*> m_bags;
    std::vector<Platform::Image*> m_buttons;
    Talvero::BaseReceiverEv m_randomDisplayEv;
    // Its event id is a prefix; the rest of a received id is the pressed button's number from 1.
    Talvero::BaseReceiverEv m_checkCorrectButtonEv;
    Talvero::BaseReceiverEv m_stampDoneEv;

  private:
    void Send(std::string_view prefix, int number);
    // The number of vegetables of the aisle's first category.
    int VegetableCount() const;
    void OnButtonPressed(const Talvero::BaseSenderEv& ev);

    LarkmoorSystem* m_system = nullptr;
    Talvero::SfxManager* m_sfxManager = nullptr;
    LarkmoorPersister* m_persister = nullptr;
    LarkmoorAisle* m_aisle = nullptr;
    std::vector<Platform::SceneObject*> m_activeBag;
    Platform::Random m_rand{0};
    bool m_awaitingAnswer = false;
    int m_indexActiveBag = -1;
    int m_indexVege = 0;
    int m_correctButton = 0;
    std::vector<int> m_vegeChoices;
    std::vector<int> m_buttonChoices;
};

} // namespace Larkmoor
