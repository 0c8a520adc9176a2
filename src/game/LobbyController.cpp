/*
 * Runs the street of aisles: which entrances are open, how far the street scrolls, when the list
 * folds and which way the bunny turns. InitComponent fits the street and the fold, then takes the
 * aisle's list from the persister, sets the blockers and strikes finished aisles off. After that
 * OnReceiveEvent turns taps and navigation events into broadcasts, tweens and limit changes, while
 * UpdateComponent drives the idle timer, the arrows, the fold and the refit after a resize.
 * m_limitCut and m_tailPush record what a fit has already applied, so that a refit neither loses
 * it nor applies it twice.
 */
#include "game/LobbyController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/CartItemData.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdPositionMoverReceiver.h"
#include "tween/CTweenChainer.h"
#include "tween/TweenComponents.h"
#include "util/StringExt.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LobbyController);

namespace {

// Changes only A to Z, whatever the locale; other bytes, such as those of accented UTF-8 letters,
// pass through as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The text after a prefix of n characters; empty when there is nothing after it.
std::string After(const std::string& s, size_t n) {
    // The size test matters because substr throws for a start beyond the end. The id
    // "aisle_bakery" with a prefix of 6 gives "bakery".
    return s.size() > n ? s.substr(n) : std::string();
}

// A move tween keeps a copy of its data once set up; a changed target needs a fresh one.
void Refresh(Talvero::TweenMove& tween) {
    if (!tween.IsPlaying()) tween.Setup();
}

} // namespace

// The private members are not visited; InitComponent and the methods it calls work them out when
// the component starts.
void LobbyController::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_buttonNavigationStartEv", m_buttonNavigationStartEv);
    v.Field("m_buttonNavigationEndEv", m_buttonNavigationEndEv);
    v.Field("m_introDoneEv", m_introDoneEv);
    v.Field("m_lastAisleCheck", m_lastAisleCheck);
    v.Field("m_tapAisle", m_tapAisle);
    v.Field("m_tapCheckList", m_tapCheckList);
    v.Field("m_toCashier", m_toCashier);
    v.Field("m_onNotNewGameEv", m_onNotNewGameEv);
    v.Field("m_onAisleBlocker", m_onAisleBlocker);
    v.Field("m_tapListTab", m_tapListTab);
    v.Field("m_onDoneEv", m_onDoneEv);
    v.Field("m_onIdleEv", m_onIdleEv);
    v.Field("m_aisleBlockers", m_aisleBlockers);
    v.Field("m_aisles", m_aisles);
    v.Field("m_lastAisleTween", m_lastAisleTween);
    v.Field("m_cashier", m_cashier);
    v.Field("m_listView", m_listView);
    v.Field("m_bg", m_bg);
    v.Field("m_fg", m_fg);
    v.Field("m_bgMover", m_bgMover);
    v.Field("m_bunnyRight", m_bunnyRight);
    v.Field("m_bunnyLeft", m_bunnyLeft);
    v.Field("m_arrowLeft", m_arrowLeft);
    v.Field("m_arrowRight", m_arrowRight);
    v.Field("m_listDrawer", m_listDrawer);
    v.Field("m_listTab", m_listTab);
    v.Field("m_listFold", m_listFold);
}

void LobbyController::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                    Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_system = sceneStarter.FindSystem<LarkmoorSystem>();
    m_rect = SceneObj() ? &Rect() : nullptr;
    m_timer.reset();
    m_navigating = false;
    m_listFolded = false;

    // Moves the street to its starting end, so it has to come before m_streetX is read; otherwise
    // the first update would take that jump for a scroll and fold the list.
    SetBGLimit();
    if (m_bg) m_streetX = m_bg->AnchoredPosition().x;
    // FitListFold reckons both the open and the folded place from this x, so it is read first.
    if (m_listDrawer) m_listOpenX = m_listDrawer->AnchoredPosition().x;
    FitListFold();

    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    // The lobby's list controller made the lobby aisle current before any component started.
    LarkmoorAisle* aisle = m_system ? m_system->GetAisleData() : nullptr;
    m_aisleName = aisle ? aisle->m_aisleName : std::string();
    // Points at the persister's own list, so what CheckListDoneCheck removes through the persister
    // shows here too. It is null without a persister or an aisle.
    m_itemList = m_persister && aisle ? m_persister->GetItemList(m_aisleName) : nullptr;
    if (!m_persister || !aisle)
        Platform::Log::Error("no game persister or no current aisle");
    else if (!m_itemList)
        Platform::Log::Error("aisle " + m_aisleName + " has no list");

    if (m_listView) {
        m_listView->m_controller = this;
        m_listView->SetScrollable();
    }
    AisleBlockerCheck();
    CheckListDoneCheck();
    ShowArrows();
}

// The street's x falls as the view goes right: at the upper limit its left end shows, at the lower
// one its right end. With limits -1000 and 1000 and x at 1000, the left arrow is hidden (1000 <
// 999 fails) and the right one is shown (1000 > -999).
void LobbyController::ShowArrows() {
    if (!m_bg || !m_bgMover) return;
    const float x = m_bg->AnchoredPosition().x;
    const Platform::Vec2 limit = m_bgMover->m_xMoveLimit;
    const auto show = [](Platform::SceneObject* arrow, bool shown) {
        if (arrow && arrow->ActiveSelf() != shown) arrow->SetActive(shown);
    };
    show(m_arrowLeft, x < limit.y - kStreetEndSlack);
    show(m_arrowRight, x > limit.x + kStreetEndSlack);
}

// Measures how far the drawer must slide for the tab's left edge to meet the screen's. With scale
// 2, the tab's edge at 700, the screen's at 100 and the drawer at its open x of 50, the shift is
// 600 / 2 + 0 = 300 and the folded x is -250.
void LobbyController::FitListFold() {
    if (!m_listDrawer || !m_listTab || !m_rect || !m_listDrawer->Owner()) return;
    // Noted before the scale test, so an unusable scale does not bring UpdateComponent back here
    // each frame; the next try comes with the next change of size.
    m_fittedArea = m_rect->Size();
    Platform::SceneObject* parent = m_listDrawer->Owner()->Parent();
    // Corners are in world units; dividing by the parent's scale gives the units of the anchored
    // position, so a scale of 0 cannot be used.
    const float scale = parent ? parent->Rect().LossyScale().x : 0;
    if (scale <= 0) return;
    Platform::Vec2 tab[4], area[4];
    m_listTab->WorldCorners(tab);
    m_rect->WorldCorners(area);
    // How far the tab's left edge stands from the screen's, with the list open.
    const Platform::Vec2 at = m_listDrawer->AnchoredPosition();
    // The last term adds how far the drawer already is from its open place, so a fit made while
    // folded gives the same shift: with the tab at the edge, 0 + (50 - -250) = 300.
    const float shift = (tab[0].x - area[0].x) / scale + (m_listOpenX - at.x);
    const Platform::Vec2 open(m_listOpenX, at.y), folded(m_listOpenX - shift, at.y);
    if (m_listFold) {
        for (Talvero::TweenMove* tween : m_listFold->GetComponents<Talvero::TweenMove>()) {
            if (tween->m_moveData.empty()) continue;
            const std::string& id = tween->m_tweenData.m_id;
            if (id != kListFoldTween && id != kListOpenTween) continue;
            // A fold under way ends where it stands: the drawer goes straight to its place.
            tween->Stop();
            tween->m_moveData[0].m_pos = id == kListFoldTween ? folded : open;
            tween->Setup();
        }
    }
    m_listDrawer->SetAnchoredPosition(m_listFolded ? folded : open);
}

void LobbyController::FoldList(bool fold) {
    // UpdateComponent asks for a fold on each frame the street moves; this return keeps the tween
    // and the event to one per change.
    if (fold == m_listFolded) return;
    m_listFolded = fold;
    if (auto* folder = m_listFold ? m_listFold->GetComponent<Talvero::PtdObject>() : nullptr) {
        Talvero::CTweenChainer& tweener = folder->Tweener();
        // The opposite tween has to stop first, or a tap halfway through would leave two tweens
        // moving the drawer.
        tweener.StopTween(fold ? kListOpenTween : kListFoldTween);
        tweener.PlayExistingTween({std::string_view(fold ? kListFoldTween : kListOpenTween)});
    }
    BroadcastEvent(Talvero::BaseSenderEv(kSenderId, fold ? kListFoldEv : kListOpenEv));
}

float LobbyController::StreetReach() const {
    // Both pointers must be set, which the callers test. A street 3000 wide on an area 1000 wide
    // gives 1500 - 500 = 1000.
    return m_bg->Width() / 2 - m_rect->Width() / 2;
}

// Starts the fit from nothing: the street goes to its left end, and the narrowings and the tail
// push are cleared. A later change of width belongs to RefitStreet, which keeps them.
void LobbyController::SetBGLimit() {
    if (!m_bg || !m_rect) {
        Platform::Log::Error("no street background to fit");
        return;
    }
    // How far the street reaches beyond the visible area on each side.
    const float w = StreetReach();
    m_bg->SetAnchoredPosition({w, m_bg->AnchoredPosition().y});
    if (m_fg) m_fg->SetAnchoredPosition({w, m_fg->AnchoredPosition().y});
    m_limitCut = 0;
    m_tailPush = 0;
    // The first tail object's own target has to be read here, because FitStreetEnds writes -w over
    // it. With several move tweens, the last one that has data counts.
    m_tailLastX.reset();
    if (!m_lastAisleTween.empty() && m_lastAisleTween[0])
        for (Talvero::TweenMove* tween : m_lastAisleTween[0]->GetComponents<Talvero::TweenMove>())
            if (!tween->m_moveData.empty()) m_tailLastX = tween->m_moveData[0].m_pos.x;
    FitStreetEnds(w);
}

void LobbyController::FitStreetEnds(float w) {
    m_streetReach = w;
    // The upper limit is built from w each time, so the narrowing must be taken off again here.
    if (m_bgMover) m_bgMover->m_xMoveLimit = {-w, w - m_limitCut};
    if (!m_lastAisleTween.empty() && m_lastAisleTween[0]) {
        for (Talvero::TweenMove* tween : m_lastAisleTween[0]->GetComponents<Talvero::TweenMove>()) {
            if (tween->m_moveData.empty()) continue;
            tween->m_moveData[0].m_pos.x = -w;
            Refresh(*tween);
        }
    }
    // With w 1000 and an own target of -800 the push is 200 * 1.285 = 257. A refit to w 1200 gives
    // 514, and the loop below then takes only the further 257 off.
    const float k = m_tailLastX ? (w + *m_tailLastX) * kLastAisleFactor : kLastAisleFactor;
    if (m_lastAisleTween.size() > 1 && m_lastAisleTween[1]) {
        for (Talvero::TweenMove* tween : m_lastAisleTween[1]->GetComponents<Talvero::TweenMove>()) {
            if (tween->m_moveData.empty()) continue;
            // What an earlier fit pushed is taken back first.
            tween->m_moveData[0].m_pos.x -= k - m_tailPush;
            Refresh(*tween);
        }
    }
    // Set after the loop, which still needs the push of the fit before.
    m_tailPush = k;
}

void LobbyController::RefitStreet() {
    if (!m_bg || !m_rect) return;
    const float w = StreetReach();
    // Without a drawer or tab FitListFold never notes the fitted size, and UpdateComponent then
    // calls this every frame; an unchanged reach ends here.
    if (std::abs(w - m_streetReach) < kStreetMoveSlack) return;
    FitStreetEnds(w);
    // The street stays where it was as far as its new ends allow.
    for (Platform::UiRect* layer : {m_bg, m_fg}) {
        if (!layer) continue;
        const Platform::Vec2 at = layer->AnchoredPosition();
        // std::clamp needs a lower bound that is not above the upper one. With w 100 and a cut of
        // 300 the upper end would be -200, so std::max lifts it to -100.
        layer->SetAnchoredPosition({std::clamp(at.x, -w, std::max(-w, w - m_limitCut)), at.y});
    }
}

// Skips as many characters as the aisle's name has, without comparing them: for an aisle named
// "Lobby", "Lobby3" gives 3.
bool LobbyController::AisleNumber(std::string_view name, int& number) const {
    if (name.size() <= m_aisleName.size()) return false;
    return Talvero::StringExt::ParseInt(name.substr(m_aisleName.size()), number);
}

Platform::SceneObject* LobbyController::Blocker(std::string_view itemName) const {
    int n = 0;
    // Aisle numbers start at 1, the vector at 0. The test for n < 1 comes before the cast to
    // size_t, where a negative number would turn huge.
    if (!AisleNumber(itemName, n) || n < 1 || static_cast<size_t>(n) > m_aisleBlockers.size() ||
        !m_aisleBlockers[static_cast<size_t>(n - 1)]) {
        Platform::Log::Warning("" + std::string(itemName) + " names no aisle blocker");
        return nullptr;
    }
    return m_aisleBlockers[static_cast<size_t>(n - 1)];
}

// Listed aisles open first and finished ones close after, so an aisle that is still listed but
// already in the cart ends up closed. A finished good's first picture name tells its aisle.
void LobbyController::AisleBlockerCheck() {
    if (m_itemList)
        for (const Item& item : *m_itemList)
            if (Platform::SceneObject* blocker = Blocker(item.name)) blocker->SetActive(false);
    const std::vector<CartItemData>* finished =
        m_persister ? m_persister->GetCartItems(m_aisleName) : nullptr;
    if (!finished) return;
    for (const CartItemData& good : *finished) {
        if (good.m_imagesName.empty()) continue;
        if (Platform::SceneObject* blocker = Blocker(good.m_imagesName[0])) blocker->SetActive(true);
    }
}

void LobbyController::CheckListDoneCheck() {
    if (!m_persister) return;
    if (const std::vector<CartItemData>* finished = m_persister->GetCartItems(m_aisleName)) {
        for (const CartItemData& good : *finished) {
            if (good.m_imagesName.empty()) continue;
            const std::string& name = good.m_imagesName[0];
            m_persister->RemoveListItem(m_aisleName, name);
            if (m_listView) m_listView->OnItemDone(name);
        }
    }
    // Only a list that exists and is empty ends the lobby; a missing one does not.
    if (m_itemList && m_itemList->empty()) StartRoutine(LobbyDone());
}

Platform::Routine LobbyController::LobbyDone() {
    // The check runs during InitComponent, when other components may not be ready to receive, so
    // the event waits a frame.
    co_await Platform::NextFrame{};
    BroadcastEvent(m_onDoneEv);
}

// The base class sees each event, even while this component is inactive. After that the first
// receiver that matches takes it, so the order of the tests counts if two could match.
bool LobbyController::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (m_buttonNavigationStartEv.Matches(ev, scope)) {
        StopIdleTimer();
        m_navigating = true;
        return true;
    }
    if (m_buttonNavigationEndEv.Matches(ev, scope)) {
        // Replaces a timer still running, so the pause counts from the latest end of a navigation.
        m_timer.emplace(kIdleTime);
        m_navigating = false;
        return true;
    }
    if (m_introDoneEv.Matches(ev, scope)) {
        if (m_listView) m_listView->AutoScroll(0, 1.0f);
        if (m_bgMover) m_bgMover->m_xMoveLimit.y -= 300;
        // Kept beside the mover's limit because FitStreetEnds rebuilds that limit. With a reach of
        // 1000 the intro leaves 700, and a continued game on top of it 300.
        m_limitCut += 300;
        return true;
    }
    if (m_lastAisleCheck.Matches(ev, scope)) {
        if (m_listView && m_itemList && !m_itemList->empty())
            m_listView->AutoScroll(std::string_view(m_itemList->front().name), 0.0f);
        return true;
    }
    if (m_tapAisle.Matches(ev, scope)) {
        // The name is searched for in lower-cased entrance names, so the sender id must carry it
        // in lower case.
        CheckCharTurnDirection(After(ev.m_senderId, m_tapAisle.m_senderId.size()));
        return true;
    }
    if (m_onNotNewGameEv.Matches(ev, scope)) {
        if (m_bgMover) m_bgMover->m_xMoveLimit.y -= 400;
        m_limitCut += 400;
        return true;
    }
    if (m_tapCheckList.Matches(ev, scope)) {
        StartRoutine(OnMoveChecklistPress(ev));
        return true;
    }
    if (m_toCashier.Matches(ev, scope)) {
        if (m_cashier) CheckCharTurnDirection(*m_cashier);
        return true;
    }
    if (m_tapListTab.Matches(ev, scope)) {
        FoldList(!m_listFolded);
        return true;
    }
    // A tap on a closed entrance is taken here and has no further effect.
    return m_onAisleBlocker.Matches(ev, scope);
}

void LobbyController::CheckCharTurnDirection(std::string_view aisleName) {
    // Every entrance's name contains the empty name.
    if (aisleName.empty()) return;
    for (Platform::UiRect* entrance : m_aisles)
        if (entrance && Lower(entrance->Name()).find(aisleName) != std::string::npos)
            CheckCharTurnDirection(*entrance);
}

void LobbyController::CheckCharTurnDirection(const Platform::UiRect& rect) {
    StopIdleTimer();
    // The left bunny is used only while its object is active; otherwise the right one is, whatever
    // its own state.
    Platform::UiRect* bunny = m_bunnyLeft && m_bunnyLeft->Owner() && m_bunnyLeft->Owner()->ActiveSelf()
                                  ? m_bunnyLeft
                                  : m_bunnyRight;
    if (!bunny) return;
    const bool right = rect.WorldPosition().x >= bunny->WorldPosition().x;
    BroadcastEvent(Talvero::BaseSenderEv(kSenderId, right ? kTurnRightEv : kTurnLeftEv));
}

// The event is taken by value because the routine resumes after its caller has returned and still
// reads the sender id then.
Platform::Routine LobbyController::OnMoveChecklistPress(Talvero::BaseSenderEv ev) {
    const std::string itemName = After(ev.m_eventId, m_tapCheckList.m_eventId.size());
    Platform::SceneObject* blocker = Blocker(itemName);
    if (!blocker) co_return;
    if (blocker->Name().size() <= kBlockerPrefix) {
        Platform::Log::Warning("blocker " + blocker->Name() + " carries no aisle name");
        co_return;
    }
    // A blocker named "BlockerBakery" loses 7 characters and gives "bakery", which turns the bunny
    // and a frame later goes out as "ev_bakery".
    const std::string aisleName = Lower(std::string_view(blocker->Name()).substr(kBlockerPrefix));
    CheckCharTurnDirection(aisleName);
    co_await Platform::NextFrame{};
    BroadcastEvent(Talvero::BaseSenderEv(ev.m_senderId, "ev_" + aisleName));
}

void LobbyController::UpdateComponent(float dt) {
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        // Dropped first: the idle event's reactions may start a new one.
        m_timer.reset();
        BroadcastEvent(m_onIdleEv);
    }
    if (m_listView) m_listView->UpdateList(dt);
    // The street also moves by the list's rows and on its way to the cashier.
    if (!m_navigating) ShowArrows();
    if (m_bg) {
        const float x = m_bg->AnchoredPosition().x;
        // m_streetX is renewed each frame, so a slow drift of 0.5 or less per frame does not add
        // up to a fold.
        if (std::abs(x - m_streetX) > kStreetMoveSlack) FoldList(true);
        m_streetX = x;
    }
    // A resized or turned screen fits the street's ends and the list's fold anew.
    if (m_rect && m_rect->Size() != m_fittedArea) {
        RefitStreet();
        FitListFold();
    }
}

} // namespace Larkmoor
