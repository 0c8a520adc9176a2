#pragma once
#include "platform/Math.h"

namespace Larkmoor {

// The owner of a scene's shopping list view (the shop, the lobby).
class IShopListController {
  public:
    virtual ~IShopListController() = default;
    // Where the owner shows its "ticked" effect, in world coordinates.
    virtual void SetParticlePlace(Platform::Vec2 pos) = 0;
};

} // namespace Larkmoor
