/*
 * Runs the list of a shopping scene: a matching event carries the name of a dropped good,
 * CheckList counts it in the persister, and the answer goes out as an event, a tick and a spoken
 * clip. A good leaves the remaining list once its count is reached; when that list is empty a
 * deadline is set, and UpdateComponent sends the completion event after it. The front of the same
 * remaining list decides which good is spoken and pointed at, so voice and hand follow the counts.
 * InitComponent comes first, as it supplies the persister, the aisle name and the hint that the
 * other methods use.
 */
#include "game/LarkmoorShop.h"

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/IHintSteps.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorHintHand.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/IGameController.h"
#include "util/SceneObjectExt.h"

namespace Larkmoor {

namespace {
// After a right good: its name first, then the next one to find.
constexpr float kNextFindDelay = 1.2f;
constexpr float kStartFindDelay = 0.6f;
constexpr std::string_view kHandSprite = "sprites/ui/hand_pointer";
constexpr float kHandSize = 150;

// The first active object named `name` below `root`, depth-first; inactive branches (a cart's
// copies not yet shown) are skipped.
Platform::SceneObject* FindActive(Platform::SceneObject& root, std::string_view name) {
    Platform::SceneObject* found = nullptr;
    Talvero::SceneObjectExt::IterateChildren(root, [&](Platform::SceneObject& child) {
        // Once something is found the callback turns down every further child, so the first match
        // stays. Only the child's own flag is tested here; whether `root` itself is active is left
        // to the caller.
        if (found || !child.ActiveSelf()) return false;
        if (child.Name() == name) {
            found = &child;
            return false;
        }
        return true;
    });
    return found;
}
} // namespace

PLATFORM_REGISTER_SCRIPT(LarkmoorShop);

LarkmoorShop::LarkmoorShop() = default;
LarkmoorShop::~LarkmoorShop() = default;

void LarkmoorShop::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onCheckListEvs", m_onCheckListEvs);
    v.Field("m_onCompleteEvs", m_onCompleteEvs);
    v.Field("m_listView", m_listView);
    v.Field("m_particleController", m_particleController);
    v.Field("m_particlePlace", m_particlePlace);
    v.Field("m_voicePrefix", m_voicePrefix);
    v.Field("m_findVoicePrefix", m_findVoicePrefix);
    v.Field("m_doneVoice", m_doneVoice);
    v.Field("m_hintHand", m_hintHand);
    v.Field("m_hintGoal", m_hintGoal);
    v.Field("m_goodsParent", m_goodsParent);
    v.Field("m_hintDelay", m_hintDelay);
    v.Field("m_hintSteps", m_hintSteps);
}

void LarkmoorShop::InitComponent(Talvero::ISceneStarter& sceneStarter,
                                 Talvero::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_system = sceneStarter.FindSystem<LarkmoorSystem>();
    m_persisters = sceneStarter.FindSystem<Talvero::GamePersisters>();
    m_persister = sceneStarter.FindPersister<LarkmoorPersister>();
    // A new start forgets the done goods and a pending completion of the scene; counts from
    // earlier visits stay in the persister and come back through RestoreFound.
    m_done.clear();
    m_completeAt = -1;
    m_listDone = false;
    m_sfxManager = sceneStarter.FindAudioManager<Talvero::SfxManager>();
    if (!m_goodsParent) m_goodsParent = gameController.MainRoot();
    // The hand has to exist before the hint below, which takes the pointer in its constructor.
    if (!m_hintHand) m_hintHand = MakeHintHand();
    m_hint = std::make_unique<LarkmoorHintHand>(m_hintHand, m_hintDelay);
    LarkmoorAisle* aisle = m_system ? m_system->GetAisleData() : nullptr;
    m_aisleName = aisle ? aisle->m_aisleName : std::string();
    if (!aisle) Platform::Log::Error("no current aisle");
    if (m_listView) {
        m_listView->m_controller = this;
        m_listView->SetScrollable();
    }
}

void LarkmoorShop::UpdateComponent(float dt) {
    if (m_listView) m_listView->UpdateList(dt);
    if (m_hint && m_hint->Update(dt, !m_listDone)) ShowHint();
    // The deadline is cleared before the broadcast, so the event goes out once per completed list.
    // With the last piece at 12.0 it is 12.5, and the first frame at or after that sends it.
    if (m_completeAt >= 0 && Platform::Runtime::Current().Time() >= m_completeAt) {
        m_completeAt = -1;
        EvComplete();
    }
}

void LarkmoorShop::OnStartGame() {
    PtdComponentActive::OnStartGame();
    RestoreFound();
    Say(m_findVoicePrefix, NextToFind(), kStartFindDelay);
}

std::string_view LarkmoorShop::NextToFind() {
    const std::vector<Item>* left = m_persister ? m_persister->GetItemList(m_aisleName) : nullptr;
    return left && !left->empty() ? std::string_view(left->front().name) : std::string_view();
}

// An empty prefix keeps silent, while an empty name plays the prefix alone as the clip; the done
// voice is spoken that way.
void LarkmoorShop::Say(const std::string& prefix, std::string_view name, float delay) {
    if (!m_sfxManager || prefix.empty()) return;
    m_voice.assign(prefix).append(name);
    m_sfxManager->PlaySound(m_voice, 1, delay);
}

Platform::UiRect* LarkmoorShop::MakeHintHand() {
    Platform::SceneObject* parent = m_particlePlace ? m_particlePlace->Owner() : SceneObj()->Parent();
    if (!parent) return nullptr;
    Platform::SceneObject* hand = Platform::SceneObject::Create("HintHand", parent);
    Platform::UiRect& rect = hand->Rect();
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({kHandSize, kHandSize});
    auto& image = hand->AddComponent<Platform::Image>();
    image.SetSprite(Platform::Runtime::Current().GetResources().LoadSprite(kHandSprite));
    // The hand lies over the goods and must not catch the touches meant for them.
    image.SetRaycastTarget(false);
    return &rect;
}

void LarkmoorShop::ShowHint() {
    const std::string_view next = NextToFind();
    if (next.empty()) return;
    Say(m_findVoicePrefix, next, 0);
    if (m_hint) m_hint->Show(NextHintStep(next));
}

HintStep LarkmoorShop::NextHintStep(std::string_view good) const {
    HintStep guess;
    if (m_goodsParent) {
        // A direct child first: a good's copy already in the cart may come earlier in the tree.
        Platform::SceneObject* found = m_goodsParent->Owner()->FindChild(good);
        // A direct child that is missing or inactive sends the search through the whole tree.
        if (!found || !found->ActiveInHierarchy()) found = FindActive(*m_goodsParent->Owner(), good);
        // Asked again because FindActive doesn't look at the goods parent or the objects above it.
        if (found && found->ActiveInHierarchy()) {
            const Platform::Vec2 at = found->Rect().WorldPosition();
            guess = m_hintGoal ? HintStep::Drag(at, m_hintGoal->WorldPosition()) : HintStep::Tap(at);
        }
    }
    // The station is asked even when no good was found, and then gets a step of kind None as the
    // guess.
    return m_hintSteps ? m_hintSteps->NextHintStep(good, guess) : guess;
}

bool LarkmoorShop::IsHintShowing() const {
    return m_hint && m_hint->IsShowing();
}

void LarkmoorShop::RestoreFound() {
    if (!m_persister) return;
    // The whole list is needed here: a good whose pieces were all taken is gone from the remaining
    // one.
    const std::vector<Item>* whole = m_persister->GetLastItemList(m_aisleName);
    if (!whole) return;
    for (const Item& item : *whole) {
        const int taken = m_persister->GetCount(m_aisleName, item.name);
        if (taken <= 0) continue;
        // One tick per piece taken: 2 of 3 pieces tick two slots. The event after the loop goes
        // out once per listed item, also without a list view.
        for (int i = 0; i < taken && m_listView; ++i)
            m_listView->OnItemDone(item.name);
        BroadcastEvent(
            Talvero::BaseSenderEv(std::string(kFoundSender), std::string(kFoundEvPrefix) + item.name));
    }
}

bool LarkmoorShop::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope scope) {
    // The base class handles the event before IsActive is read, so a change it makes to the active
    // state already counts for this event.
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CheckListEvent& entry : m_onCheckListEvs) {
        if (!entry.Matches(ev, scope)) continue;
        // The list is done and the aisle celebrates: a good dropped now just glides back.
        if (m_listDone) return true;
        // The good's name is what follows the entry's own id: with "ev_drop_" (8 characters),
        // "ev_drop_banana" gives "banana". An id with nothing after it gives an empty name.
        const size_t prefix = entry.m_eventId.size();
        const std::string itemToCheck =
            ev.m_eventId.size() > prefix ? ev.m_eventId.substr(prefix) : std::string();
        bool isComplete = false;
        const bool right = CheckList(m_aisleName, itemToCheck, isComplete);
        BroadcastEvent(Talvero::BaseSenderEv(entry.m_onCheckResultEv.m_senderId,
                                             entry.m_onCheckResultEv.m_eventId + (right ? "right" : "wrong") +
                                                 "_" + itemToCheck));
        if (isComplete) {
            // Set at once, not when the completion event goes out, so drops and hints stop during
            // the half second between.
            m_listDone = true;
            m_completeAt = Platform::Runtime::Current().Time() + kCompleteDelay;
        }
        // Only a right good restarts the hint wait; a wrong one lets it run on. CheckList has
        // already updated the list, so NextToFind names the same good again while it is at the
        // front and still lacks pieces.
        if (right) {
            if (m_hint) m_hint->Progress();
            Say(m_voicePrefix, itemToCheck, 0);
            if (isComplete)
                Say(m_doneVoice, "", kNextFindDelay);
            else
                Say(m_findVoicePrefix, NextToFind(), kNextFindDelay);
        }
        // The first matching entry settles the event, right or wrong; later entries are not tried.
        return true;
    }
    return false;
}

bool LarkmoorShop::CheckList(std::string_view aisleName, std::string_view itemToCheck, bool& isComplete) {
    isComplete = false;
    if (!m_persister) return false;
    std::vector<Item>* list = m_persister->GetItemList(aisleName);
    if (!list) {
        Platform::Log::Warning("aisle " + std::string(aisleName) + " has no list");
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        // Exact characters: the list view's tick ignores case, the check does not.
        if ((*list)[i].name != itemToCheck) continue;
        // A copy, because RemoveListItem below takes the item by reference while removing it from
        // the very list it would point into.
        const Item item = (*list)[i];
        m_persister->AddCount(aisleName, item.name);
        OnItemDone(item.name);
        // With 2 pieces per item, the first drop makes the count 1 and the item stays listed; the
        // second makes it 2 and the item moves to m_done. Only this removal can complete the list.
        if (m_persister->IsItemCountReached(aisleName, item.name)) {
            m_done.push_back(item);
            m_persister->RemoveListItem(aisleName, item);
            isComplete = list->empty();
        }
        return true;
    }
    return false;
}

// Shows an already counted piece; without a list view the counting in CheckList goes on unseen.
void LarkmoorShop::OnItemDone(std::string_view itemName) {
    if (!m_listView) return;
    m_listView->OnItemDone(itemName);
    m_listView->AutoScroll(itemName, 0.2f);
}

void LarkmoorShop::EvComplete() {
    BroadcastEvent(m_onCompleteEvs);
}

void LarkmoorShop::SetParticlePlace(Platform::Vec2 pos) {
    if (!m_particleController) return;
    // The parent changes first: local scale is relative to it, so the scale of 1 has to be written
    // under the new parent.
    if (m_particlePlace) m_particleController->Owner()->SetParent(m_particlePlace->Owner(), true);
    m_particleController->SetWorldPosition(pos);
    m_particleController->SetLocalScale({1, 1, 1});
}

} // namespace Larkmoor
