#pragma once
#include <string>

#include "platform/Script.h"
#include "pretend/IComponent.h"

namespace Talvero {

// The base script of pretend components: an id and an owner, and lifecycle calls that do
// nothing until a subclass needs them.
class PtdComponentBase : public Platform::Script, public virtual IComponent {
  public:
    const std::string& ComponentId() const override { return m_componentId; }
    void SetComponentId(std::string id) override { m_componentId = std::move(id); }
    // The pretend owner; this hides Script::Owner, use SceneObj() for the scene object.
    PtdObject* Owner() const override { return m_owner; }
    void SetOwner(PtdObject* owner) override { m_owner = owner; }
    void InitComponent(ISceneStarter&, IGameController&) override {}
    void OnAwakeGame() override {}
    void OnStartGame() override {}
    void Reinit() override {}
    void OnLoaded() override {}

    // The scene object this component sits on.
    Platform::SceneObject* SceneObj() const { return Script::Owner(); }

  private:
    std::string m_componentId;
    PtdObject* m_owner = nullptr;
};

} // namespace Talvero
