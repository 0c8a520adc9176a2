#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/IShopListController.h"
#include "game/LarkmoorHintHand.h"
#include "game/Item.h"
#include "game/LarkmoorShopEvents.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {
class GamePersisters;
class SfxManager;
} // namespace Talvero

namespace Larkmoor {

class IHintSteps;
class LarkmoorHintHand;
class LarkmoorList;
class LarkmoorPersister;
class LarkmoorSystem;

// Checks each good dropped into the cart against the aisle's remaining list, ticks the list,
// answers "right" or "wrong" by event, and announces the complete list half a second after
// its last piece. It also speaks: the good to find next ("Find the banana!"), the name of each
// right good, a cheer when the list is done; and after m_hintDelay seconds without a right good
// it says the next good again while a hand drags from that good on the shelf to the cart, or taps
// on it where goods are not dragged to a goal; a station that knows better (the control that gets
// the good) gives the step through m_hintSteps. Scenes that set none of the voice and hint fields
// get the game's clips and a hand of their own.
class LarkmoorShop : public Talvero::PtdComponentActive,
                     public Talvero::IUpdateableComponent,
                     public IShopListController {
  public:
    LarkmoorShop();
    ~LarkmoorShop() override;
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    // Shows what earlier visits found: see RestoreFound.
    void OnStartGame() override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;
    void SetParticlePlace(Platform::Vec2 pos) override;

    void OnItemDone(std::string_view itemName);
    // True when the good is on the remaining list (exact name); isComplete when it was the last.
    bool CheckList(std::string_view aisleName, std::string_view itemToCheck, bool& isComplete);
    void EvComplete();
    // For every piece of the aisle's list taken on an earlier visit: ticks it on the list view and
    // broadcasts kFoundEvPrefix + the good's name, on which the scene takes the good off the shelf
    // and shows it in the cart (unlike the right answer, it is not saved into the cart again).
    void RestoreFound();
    // True once the list is complete: later drops are neither counted nor answered.
    bool IsListDone() const { return m_listDone; }
    // The first good of the remaining list, empty when there is none; valid until the list changes.
    std::string_view NextToFind();
    // Says the next good to find and shows the hand on the step that gets it.
    void ShowHint();
    // The step the hint would show now for `good`; none when there is nothing to show.
    HintStep NextHintStep(std::string_view good) const;
    bool IsHintShowing() const;

    const std::vector<Item>& Done() const { return m_done; }
    bool IsCompletePending() const { return m_completeAt >= 0; }

    // Seconds between the last piece and the completion event.
    static constexpr double kCompleteDelay = 0.5;
    static constexpr std::string_view kFoundSender = "shop";
    static constexpr std::string_view kFoundEvPrefix = "ev_found_right_";

    std::vector<CheckListEvent> m_onCheckListEvs;
    Talvero::BaseSenderEv m_onCompleteEvs;
    LarkmoorList* m_listView = nullptr;
    Platform::UiRect* m_particleController = nullptr;
    Platform::UiRect* m_particlePlace = nullptr;
    // Clips: prefix + good's name when it goes into the cart, find prefix + name for the good to
    // find, the clip of a done list. Empty names say nothing.
    std::string m_voicePrefix = "voice_";
    std::string m_findVoicePrefix = "voice_find_";
    std::string m_doneVoice = "voice_well_done";
    // The hint hand (made under the particle place when not set), where its drag ends (the cart;
    // without one the hand taps on the good), and the object below which the goods lie, named
    // after them (the scene's object root when not set).
    Platform::UiRect* m_hintHand = nullptr;
    Platform::UiRect* m_hintGoal = nullptr;
    Platform::UiRect* m_goodsParent = nullptr;
    float m_hintDelay = 8;
    // The station that says which control the next step uses; none in plain aisles.
    IHintSteps* m_hintSteps = nullptr;

  private:
    LarkmoorSystem* m_system = nullptr;
    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
    std::vector<Item> m_done;
    std::string m_aisleName;
    // Frame-clock time at which the completion event is due; negative when none is.
    double m_completeAt = -1;
    bool m_listDone = false;
    void Say(const std::string& prefix, std::string_view name, float delay);
    // The clip name Say builds, kept so that saying a hint again allocates nothing.
    std::string m_voice;
    Platform::UiRect* MakeHintHand();
    Talvero::SfxManager* m_sfxManager = nullptr;
    // The hand and the wait since the start or the last right good.
    std::unique_ptr<LarkmoorHintHand> m_hint;
};

} // namespace Larkmoor
