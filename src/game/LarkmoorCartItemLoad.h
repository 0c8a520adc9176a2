#pragma once
#include <cstddef>
#include <vector>

#include "core/ISceneController.h"
#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {
class Random;
class SceneObject;
class UiRect;
} // namespace Platform

namespace Talvero {
class GamePersisters;
}

namespace Larkmoor {

class LarkmoorCartItem;
class LarkmoorPersister;

// How the goods lie in the cart: a grid of cells across the area, the cells as large as the count
// allows and never smaller than a finger's touch; goods beyond what the grid holds wait.
struct CartGrid {
    size_t columns = 1;
    size_t rows = 1;
    Platform::Vec2 cell;
    size_t Capacity() const { return columns * rows; }
};

// Rebuilds the goods of every aisle shown in the cart ("CartObject0", "CartObject1", ...), each a
// copy of the good template holding a copy of the prototype of its kind, at a random spot of the
// template's parent, or, with m_spread, one to a cell of a grid across it, each shrunk to its cell
// and with a touch area of at least kMinTouch canvas units each way, so that each can be grabbed.
// The newest goods lie in the cart; when there are more than the grid holds, the earlier ones wait
// hidden until a good leaves the cart (the cashier brings them in).
class LarkmoorCartItemLoad : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& starter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    // A random anchored position of mainObject inside area.
    static void RandomPos(Platform::UiRect& mainObject, const Platform::UiRect& area);

    // The grid for `count` goods in an area of that size: of the grids whose cells are at least
    // minSide each way, the one holding min(count, most it can) with the largest cells.
    static CartGrid PlanGrid(Platform::Vec2 area, size_t count, float minSide);
    // A good's size in its cell: shrunk (never grown) to leave a little room, proportions kept,
    // then widened to minSide each way where it is thinner (its picture keeps its shape inside).
    static Platform::Vec2 FitSize(Platform::Vec2 size, Platform::Vec2 cell, float minSide);
    // The anchored place of the good in cell `slot` of `shown` goods, rows filled from the area's
    // bottom edge, the top row centred; nudged at random within its cell and up to kSpreadLift up.
    // The good's pivot is at the middle of its bottom edge.
    static Platform::Vec2 SpreadPos(const CartGrid& grid, Platform::Vec2 area, size_t slot, size_t shown,
                                    Platform::Vec2 goodSize, Platform::Random& random);
    static constexpr float kSpreadLift = 6;
    // The least touch area of a good, canvas units each way.
    static constexpr float kMinTouch = 90;

    Platform::SceneObject* m_cartItemTemplate = nullptr;
    std::vector<LarkmoorCartItem*> m_cartObject;
    bool m_spread = false;

  private:
    void Spread(const std::vector<Platform::SceneObject*>& goods, Platform::UiRect& area);

    Talvero::GamePersisters* m_persisters = nullptr;
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
