#pragma once
#include <string>

#include "pretend/BaseSenderEv.h"
#include "pretend/EventScope.h"

namespace Talvero {

class ISceneStarter;
class IGameController;
class PtdObject;

// Every pretend component. Its lifecycle is driven by its object and the game controller, not by
// the engine: InitComponent, OnAwakeGame, OnStartGame, OnLoaded (after saved state was applied)
// and Reinit (when a destroyed object comes back into play).
class IComponent {
  public:
    virtual ~IComponent() = default;
    // The position in the owner's component list as decimal text.
    virtual const std::string& ComponentId() const = 0;
    virtual void SetComponentId(std::string id) = 0;
    // The pretend object the component belongs to; set when it is gathered.
    virtual PtdObject* Owner() const = 0;
    virtual void SetOwner(PtdObject* owner) = 0;
    virtual void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) = 0;
    virtual void OnAwakeGame() = 0;
    virtual void OnStartGame() = 0;
    virtual void Reinit() = 0;
    virtual void OnLoaded() = 0;
};

// A component that reacts to events and keeps an activity that events can switch.
class IActiveComponent : public virtual IComponent {
  public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    // True when the component reacted.
    virtual bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) = 0;
    virtual void BroadcastEvent(const BaseSenderEv& ev) = 0;
};

// A component that gets the frame tick from its object.
class IUpdateableComponent : public virtual IComponent {
  public:
    virtual void UpdateComponent(float dt) = 0;
};

} // namespace Talvero
