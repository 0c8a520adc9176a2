/*
 * Collects components and tweens from a scene subtree in two passes: Setup takes the object
 * itself, OnAwakeGame its children, stopping at nested pretend objects. InitObject then derives
 * ids from the gathered order and fills the list of event listeners, so both passes must be done
 * by then. OnLoad needs the controller stored by InitObject to turn a saved parent id back into an
 * object. The record in m_objectData is emptied by Setup, replaced by OnLoad and refreshed in
 * place by OnSave.
 */
#include "pretend/PtdObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/Debugger.h"
#include "pretend/IGameController.h"
#include "pretend/ParentAreaData.h"
#include "pretend/ReceiverGeneration.h"
#include "util/SceneObjectExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdObject);

namespace {

template <class T> void InsertOnce(std::vector<T*>& set, T* item) {
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}

// Toward zero; positions that are not numbers or do not fit store as 0 or the nearest bound.
int TruncateToInt(float v) {
    if (!std::isfinite(v)) return 0;
    // Clamped as a double because it holds both int bounds exactly, and casting an out-of-range
    // value to int is undefined. -3.7 gives -3, 1e12 gives the largest int.
    double t = std::trunc(static_cast<double>(v));
    t = std::clamp(t, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(t);
}

std::string ComponentText(IComponent* comp) {
    auto* script = dynamic_cast<Platform::Script*>(comp);
    if (!script) return "component";
    std::string_view type = Platform::ScriptRegistry::NameOf(*script);
    return script->Name() + " (" + (type.empty() ? std::string("component") : std::string(type)) + ")";
}

} // namespace

// Created here as well as in Setup, because Tweener() and UpdateObject dereference it without a
// check.
PtdObject::PtdObject() : m_tweener(std::make_unique<CTweenChainer>(TweenerType::Simultaneous)) {}

PtdObject::~PtdObject() = default;

void PtdObject::Fields(Platform::FieldVisitor& v) {
    v.Field("m_isSaveable", m_isSaveable);
}

void PtdObject::Gather(Platform::SceneObject& sceneObject) {
    m_tweener->Add(&sceneObject, false);
    for (size_t i = 0; i < sceneObject.ScriptCount(); ++i) {
        auto* comp = dynamic_cast<IComponent*>(sceneObject.ScriptAt(i));
        if (!comp) continue;
        comp->SetOwner(this);
        m_componentSystem.AddComponent(comp);
        if (auto* updateable = dynamic_cast<IUpdateableComponent*>(comp))
            InsertOnce(m_updateableComps, updateable);
    }
}

// Starts from empty lists so that a repeated call does not register components twice. The tweener
// is replaced too, so references taken from Tweener() earlier become invalid. The listeners stay
// empty until InitObject.
void PtdObject::Setup() {
    Platform::SceneObject& self = *Script::Owner();
    m_objectId = self.Name();
    m_objectData = SaveObjectData(m_objectId);
    m_rootTransform = &self.Rect();
    m_componentSystem = CComponentable<IComponent>(false);
    m_updateableComps.clear();
    m_activeComps.clear();
    m_tweener = std::make_unique<CTweenChainer>(TweenerType::Simultaneous);
    Gather(self);
}

void PtdObject::OnAwakeGame() {
    // Only the object's own components; those of gathered children do not get this call.
    const size_t ownCount = m_componentSystem.Components().size();
    for (size_t i = 0; i < ownCount; ++i)
        m_componentSystem.Components()[i]->OnAwakeGame();

    SceneObjectExt::IterateChildren(*Script::Owner(), [this](Platform::SceneObject& child) {
        // A nested pretend object gathers its own subtree, so it is only linked to this one;
        // gathering it here would overwrite the owner of its components.
        if (PtdObject* nested = child.GetComponent<PtdObject>()) {
            nested->SetParent(this);
            return false;
        }
        Gather(child);
        return true;
    });
}

void PtdObject::InitObject(ISceneStarter& sceneStarter, IGameController& controller) {
    m_gameController = &controller;
    const auto& comps = m_componentSystem.Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        IComponent* comp = comps[i];
        // The id is the position in gathering order: the third component gets "2". Reordering
        // scripts or children therefore changes the ids.
        comp->SetComponentId(std::to_string(i));
        comp->InitComponent(sceneStarter, controller);
        controller.RetainComponent(*comp);
        if (auto* active = dynamic_cast<IActiveComponent*>(comp)) InsertOnce(m_activeComps, active);
    }
    // Events sent from here on reach these components too.
    ReceiverGeneration::Changed();
}

void PtdObject::OnStartGame() {
    const auto& comps = m_componentSystem.Components();
    for (size_t i = 0; i < comps.size(); ++i)
        comps[i]->OnStartGame();
}

void PtdObject::UpdateObject(float dt) {
    for (size_t i = 0; i < m_updateableComps.size(); ++i)
        m_updateableComps[i]->UpdateComponent(dt);
    // Runs after the components, so a tween sees what they changed in this frame.
    m_tweener->Update(dt);
    if (m_gestures) m_gestures->UpdateHandler(dt);
}

void PtdObject::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    for (size_t i = 0; i < m_activeComps.size(); ++i)
        OfferEvent(*m_activeComps[i], ev, scope);
}

void PtdObject::TraceReaction(IActiveComponent& comp, const BaseSenderEv& ev) const {
    Debugger::Log("PtdObject", "RECEIVED, Game Object = " + Name() + ", Ev Name = " + ev.m_eventId +
                                   ", Sender Name = " + ev.m_senderId +
                                   ", Component Name = " + ComponentText(&comp));
}

// Fractions are dropped, so x = 12.9 is saved as 12. An object without a parent stores an empty
// parent id, which OnLoad tells apart from a missing entry.
const SaveObjectData& PtdObject::OnSave() {
    Platform::Vec2 pos = m_rootTransform ? m_rootTransform->AnchoredPosition() : Platform::Vec2();
    m_objectData.InsertPair(KVData(std::string(SaveKeys::PosX), TruncateToInt(pos.x)));
    m_objectData.InsertPair(KVData(std::string(SaveKeys::PosY), TruncateToInt(pos.y)));
    m_objectData.InsertPair(
        KVData(std::string(SaveKeys::Parent), m_parent ? m_parent->ObjectId() : std::string()));
    // Both entries describe the attachment to a parent, so they must not outlive it in the record.
    if (!m_parent) {
        m_objectData.RemovePair(SaveKeys::ColliderArea);
        m_objectData.RemovePair(SaveKeys::StickToOther);
    }
    return m_objectData;
}

void PtdObject::OnLoad(SaveObjectData data) {
    m_objectData = std::move(data);

    std::string parentId;
    // An empty id clears the pretend parent. A missing entry, an unknown id or a controller not
    // yet set leaves the current parent as it is.
    if (m_objectData.TryGetString(SaveKeys::Parent, parentId)) {
        if (parentId.empty()) {
            m_parent = nullptr;
        } else if (PtdObject* parent =
                       m_gameController ? m_gameController->GetObjectById(parentId) : nullptr) {
            m_parent = parent;
            std::optional<ParentAreaData> area =
                m_gameController->GetProviderData<ParentAreaData>(m_objectData);
            if (area && area->m_area && area->m_area->Owner())
                Script::Owner()->SetParent(area->m_area->Owner(), true);
        }
    }

    for (size_t i = 0; i < m_activeComps.size(); ++i)
        m_activeComps[i]->OnLoaded();

    // Applied last: the anchored position depends on the scene parent set above, and the saved one
    // wins over any position set in OnLoaded. With one coordinate missing, neither is applied.
    int x = 0, y = 0;
    bool hasX = m_objectData.TryGetInt(SaveKeys::PosX, x);
    bool hasY = m_objectData.TryGetInt(SaveKeys::PosY, y);
    if (hasX && hasY && m_rootTransform)
        m_rootTransform->SetAnchoredPosition(Platform::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void PtdObject::InitGestureHandler() {
    // A repeated call keeps the existing handler and its state.
    if (!m_gestures) m_gestures = std::make_unique<CGestureHandler>(*Script::Owner());
}

} // namespace Talvero
