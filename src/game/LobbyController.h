#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Timer.h"
#include "game/IShopListController.h"
#include "game/Item.h"
#include "platform/Routine.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class SceneObject;
class UiRect;
} // namespace Platform

namespace Talvero {
class PtdPositionMoverReceiver;
}

namespace Larkmoor {

class LarkmoorList;
class LarkmoorPersister;
class LarkmoorSystem;

// The hub scene: opens the listed aisles and closes the finished ones, ticks finished aisles on
// the list, fits the street's scrolling to its width, turns the bunny towards what was tapped,
// sends an idle event after a pause in navigation, and announces when every listed aisle is done.
// Between navigations the arrows show only towards where the street goes on. The list folds
// away to the left, leaving its tab in view, whenever the street moves, so it never hides an
// entrance the child is looking for; a tap on the tab opens or folds it.
class LobbyController : public Talvero::PtdComponentActive,
                        public Talvero::IUpdateableComponent,
                        public IShopListController {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(Talvero::ISceneStarter& sceneStarter,
                       Talvero::IGameController& gameController) override;
    bool OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) override;
    void UpdateComponent(float dt) override;
    // The lobby shows no tick effect.
    void SetParticlePlace(Platform::Vec2) override {}

    void SetBGLimit();
    // After the visible area changed width: the street's ends and the tail tweens fit the new
    // width, the narrowings of the intro and of a continued game kept, and the street stays
    // where it was as far as its new ends allow.
    void RefitStreet();
    void AisleBlockerCheck();
    void CheckListDoneCheck();
    void CheckCharTurnDirection(std::string_view aisleName);
    void CheckCharTurnDirection(const Platform::UiRect& rect);
    // Hides the arrow of a side where the street is at its end (its mover's limit).
    void ShowArrows();
    // Fits the list's fold to the screen: folded, only the tab stays in view, at the left edge.
    void FitListFold();
    // Folds the list away or brings it back (its fold tweens play); nothing when it already is.
    void FoldList(bool fold);
    bool IsListFolded() const { return m_listFolded; }

    bool IsIdleTimerRunning() const { return m_timer.has_value(); }
    const std::string& AisleName() const { return m_aisleName; }

    static constexpr const char* kSenderId = "lobbycontroller";
    static constexpr const char* kTurnRightEv = "ev_turn_right";
    static constexpr const char* kTurnLeftEv = "ev_turn_left";
    // Seconds without navigation before the idle event.
    static constexpr float kIdleTime = 4;
    // How far the street's tail objects are pushed per unit of overhang.
    static constexpr float kLastAisleFactor = 1.285f;
    // Characters before the aisle's name in a blocker's object name.
    static constexpr size_t kBlockerPrefix = 7;
    // UI units from the street's end within which it counts as there.
    static constexpr float kStreetEndSlack = 1;
    // UI units the street may shift in a frame without folding the list.
    static constexpr float kStreetMoveSlack = 0.5f;
    // The move tweens of m_listFold, and what the lobby broadcasts as the list folds and opens.
    static constexpr const char* kListFoldTween = "tw_list_fold";
    static constexpr const char* kListOpenTween = "tw_list_open";
    static constexpr const char* kListFoldEv = "ev_list_fold";
    static constexpr const char* kListOpenEv = "ev_list_open";

    Talvero::BaseReceiverEv m_buttonNavigationStartEv;
    Talvero::BaseReceiverEv m_buttonNavigationEndEv;
    Talvero::BaseReceiverEv m_introDoneEv;
    Talvero::BaseReceiverEv m_lastAisleCheck;
    // Its sender id is a prefix; the rest of a tap's sender id names the aisle.
    Talvero::BaseReceiverEv m_tapAisle;
    // Its event id is a prefix; the rest of a tap's event id names the list row.
    Talvero::BaseReceiverEv m_tapCheckList;
    Talvero::BaseReceiverEv m_toCashier;
    Talvero::BaseReceiverEv m_onNotNewGameEv;
    Talvero::BaseReceiverEv m_onAisleBlocker;
    Talvero::BaseReceiverEv m_tapListTab;
    Talvero::BaseSenderEv m_onDoneEv;
    Talvero::BaseSenderEv m_onIdleEv;

    // One per aisle, index = aisle number - 1; active means the entrance is closed.
    std::vector<Platform::SceneObject*> m_aisleBlockers;
    // Entrances; each object's name holds its aisle's name in lower case.
    std::vector<Platform::UiRect*> m_aisles;
    // Two objects with move tweens that are fitted to the street's width.
    std::vector<Platform::SceneObject*> m_lastAisleTween;
    Platform::UiRect* m_cashier = nullptr;
    LarkmoorList* m_listView = nullptr;
    Platform::UiRect* m_bg = nullptr;
    Platform::UiRect* m_fg = nullptr;
    Talvero::PtdPositionMoverReceiver* m_bgMover = nullptr;
    Platform::UiRect* m_bunnyRight = nullptr;
    Platform::UiRect* m_bunnyLeft = nullptr;
    // The arrow that shows more to the left (moves the street right) and the one to the right.
    Platform::SceneObject* m_arrowLeft = nullptr;
    Platform::SceneObject* m_arrowRight = nullptr;
    // What folds: the list with its tab; the tab, which stays in view; the pretend object whose
    // move tweens (kListFoldTween, kListOpenTween) move the drawer.
    Platform::UiRect* m_listDrawer = nullptr;
    Platform::UiRect* m_listTab = nullptr;
    Platform::SceneObject* m_listFold = nullptr;

  private:
    // How far the street reaches beyond the visible area on each side.
    float StreetReach() const;
    // The mover's limits and the tail tweens' targets for a street reaching w beyond each side.
    void FitStreetEnds(float w);
    // The aisle number at the end of a lobby item or picture name; false when there is none.
    bool AisleNumber(std::string_view name, int& number) const;
    Platform::SceneObject* Blocker(std::string_view itemName) const;
    Platform::Routine LobbyDone();
    Platform::Routine OnMoveChecklistPress(Talvero::BaseSenderEv ev);
    void StopIdleTimer() { m_timer.reset(); }

    LarkmoorSystem* m_system = nullptr;
    LarkmoorPersister* m_persister = nullptr;
    std::string m_aisleName;
    // The shopping state's own remaining list of the lobby.
    std::vector<Item>* m_itemList = nullptr;
    Platform::UiRect* m_rect = nullptr;
    std::optional<Talvero::Timer> m_timer;
    // Between a navigation's start and end events the arrows stay as they are, so the pushed
    // arrow finishes its motion and reports the end.
    bool m_navigating = false;
    bool m_listFolded = false;
    // Where the street was last frame, the visible area's size the fold was fitted to, and the
    // drawer's x with the list open (as the scene has it).
    float m_streetX = 0;
    Platform::Vec2 m_fittedArea;
    float m_listOpenX = 0;
    // The street's fit: its reach, how much the intro and a continued game took off the upper
    // limit, the first tail tween's own x (when it has move tweens) and the push on the second.
    float m_streetReach = 0;
    float m_limitCut = 0;
    std::optional<float> m_tailLastX;
    float m_tailPush = 0;
};

} // namespace Larkmoor
