#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Script.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/CComponentable.h"
#include "pretend/Debugger.h"
#include "pretend/EventScope.h"
#include "pretend/IComponent.h"
#include "pretend/SaveObjectData.h"
#include "tween/CTweenChainer.h"
#include "ui/CGestureHandler.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

class IActiveComponent;
class IGameController;
class ISceneStarter;
class IUpdateableComponent;

// A pretend object: the scene object it sits on and every component below it down to the next
// pretend object. It gives the components their ids, forwards the frame tick and events to them,
// and turns its own and their state into a SaveObjectData record and back. The scene's game
// controller calls Setup, OnAwakeGame, InitObject, OnLoad (saveable objects), OnStartGame, then
// UpdateObject every frame and OnSave when the scene is left.
class PtdObject : public Platform::Script {
  public:
    PtdObject();
    ~PtdObject() override;

    void Fields(Platform::FieldVisitor& v) override;

    bool m_isSaveable = false;

    const std::string& ObjectId() const { return m_objectId; }
    PtdObject* Parent() const { return m_parent; }
    // Only the pretend parent; the UI hierarchy stays as it is.
    void SetParent(PtdObject* parent) { m_parent = parent; }
    // Set while the object is moved by an interaction or animation.
    bool IsInAction() const { return m_isInAction; }
    void SetIsInAction(bool inAction) { m_isInAction = inAction; }
    bool IsDestroyed() const { return m_isDestroyed; }
    void SetIsDestroyed(bool destroyed) { m_isDestroyed = destroyed; }
    Platform::UiRect* RootTransform() const { return m_rootTransform; }
    const CComponentable<IComponent>& ComponentSystem() const { return m_componentSystem; }
    CTweenChainer& Tweener() { return *m_tweener; }
    // Null until InitGestureHandler.
    CGestureHandler* Gestures() const { return m_gestures.get(); }
    SaveObjectData& ObjectData() { return m_objectData; }
    const SaveObjectData& ObjectData() const { return m_objectData; }
    IGameController* GameController() const { return m_gameController; }

    void Setup();
    void OnAwakeGame();
    void InitObject(ISceneStarter& sceneStarter, IGameController& controller);
    void OnStartGame();
    void UpdateObject(float dt);
    // Every active component is asked, whatever the others answered.
    void OnReceiveEvent(const BaseSenderEv& ev, EventScope scope);
    // Asks one of this object's active components, with the trace of a reaction. Through the
    // component's own class when the caller knows it, the call needs no adjustment to a base.
    template <class Component> bool OfferEvent(Component& comp, const BaseSenderEv& ev, EventScope scope) {
        if (!comp.OnReceiveEvent(ev, scope)) return false;
        if (Debugger::IsListening()) TraceReaction(comp, ev);
        return true;
    }
    // This object's scope for an event sent by senderOwner's components.
    EventScope ScopeOf(const PtdObject* senderOwner) const {
        return this == senderOwner ? EventScope::Internal
               : IsSibling(senderOwner) ? EventScope::Sibling
                                        : EventScope::Global;
    }
    // The memory ScopeOf reads of this object, for a walk that asks for it ahead.
    const void* ScopeMemory() const { return &m_parent; }
    const std::vector<IActiveComponent*>& ActiveComponents() const { return m_activeComps; }
    // Writes position and parent into ObjectData and returns it.
    const SaveObjectData& OnSave();
    void OnLoad(SaveObjectData data);
    // Seen from this object receiving an event sent by other's object.
    // Inline: a broadcast asks it of every object that listens.
    bool IsSibling(const PtdObject* other) const {
        if (!other) return false;
        if (other->m_parent == this) return true;
        if (m_parent && other->m_parent && m_parent == other->m_parent) return true;
        return !other->m_parent && m_parent == other;
    }
    void InitGestureHandler();

  private:
    void TraceReaction(IActiveComponent& comp, const BaseSenderEv& ev) const;
    // Registers the tweens and components of one scene object with this object as owner.
    void Gather(Platform::SceneObject& sceneObject);

    std::string m_objectId;
    PtdObject* m_parent = nullptr;
    bool m_isInAction = false;
    bool m_isDestroyed = false;
    Platform::UiRect* m_rootTransform = nullptr;
    CComponentable<IComponent> m_componentSystem;
    std::unique_ptr<CTweenChainer> m_tweener;
    std::unique_ptr<CGestureHandler> m_gestures;
    SaveObjectData m_objectData;
    std::vector<IUpdateableComponent*> m_updateableComps;
    std::vector<IActiveComponent*> m_activeComps;
    IGameController* m_gameController = nullptr;
};

} // namespace Talvero
