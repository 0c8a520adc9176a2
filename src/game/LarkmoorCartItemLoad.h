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
// template's parent, or, with m_spread, side by side across it so that each can be grabbed.
class LarkmoorCartItemLoad : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& starter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    // A random anchored position of mainObject inside area.
    static void RandomPos(Platform::UiRect& mainObject, const Platform::UiRect& area);
    // The place of good `index` of `count` laid side by side in rows across area, the first row
    // on its bottom edge; as many to a row as fit the area's width (more when kSpreadRows would
    // not hold them all), each nudged at random within its share of the row and up to kSpreadLift
    // up. The good's pivot is at the middle of its bottom edge.
    static void SpreadPos(Platform::UiRect& good, const Platform::UiRect& area, size_t index, size_t count);
    static constexpr float kSpreadLift = 6;
    static constexpr size_t kSpreadRows = 4;

    Platform::SceneObject* m_cartItemTemplate = nullptr;
    std::vector<LarkmoorCartItem*> m_cartObject;
    bool m_spread = false;

  private:
    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
