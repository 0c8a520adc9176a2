#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "platform/Script.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {
class GamePersisters;
}

namespace Larkmoor {

class LarkmoorCartItem;
class LarkmoorPersister;

// Rebuilds the goods of every aisle shown in the cart ("CartObject0", "CartObject1", ...), each a
// copy of the good template holding a copy of the prototype of its kind, at a random spot of the
// template's parent.
class LarkmoorCartItemLoad : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& starter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    // A random anchored position of mainObject inside area.
    static void RandomPos(Platform::UiRect& mainObject, const Platform::UiRect& area);

    Platform::SceneObject* m_cartItemTemplate = nullptr;
    std::vector<LarkmoorCartItem*> m_cartObject;

  private:
    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
