/*
 * Fills the cart from the saved goods when the scene starts. Each good becomes a copy of the
 * template with a matching prototype inside, and is then either dropped at a random spot or, once
 * all are made, laid out on a grid. PlanGrid picks the cells, FitSize the size of a good in its
 * cell, and SpreadPos its place. The template is removed last, since the copies and the parent
 * they go under come from it.
 */
#include "game/LarkmoorCartItemLoad.h"

#include <algorithm>
#include <string>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "game/LarkmoorCartItem.h"
#include "game/LarkmoorPersister.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdAudioVisual.h"
#include "util/MathExtensions.h"
#include "util/UiRectExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorCartItemLoad);

void LarkmoorCartItemLoad::Fields(Platform::FieldVisitor& v) {
    v.Field("m_cartItemTemplate", m_cartItemTemplate);
    v.Field("m_cartObject", m_cartObject);
    v.Field("m_spread", m_spread);
}

void LarkmoorCartItemLoad::InitSceneController(Talvero::ISceneStarter& starter) {
    m_persisters = starter.FindSystem<Talvero::GamePersisters>();
    m_persister = starter.FindPersister<LarkmoorPersister>();
    if (!m_cartItemTemplate) {
        Platform::Log::Error("no good template to rebuild the cart with");
        return;
    }
    if (!m_persister) Platform::Log::Error("no game persister, the cart stays empty");
    // Without a persister the list is empty, but the method runs on so that the template is still
    // taken out of the cart.
    const std::vector<CartItemData> goods =
        m_persister ? m_persister->GetAllCartItems() : std::vector<CartItemData>();
    Platform::SceneObject* place = m_cartItemTemplate->Parent();

    std::vector<Platform::SceneObject*> made;
    for (size_t a = 0; a < goods.size(); ++a) {
        const CartItemData& good = goods[a];
        // The search does not stop at the first match: two prototypes of the same kind would make
        // two objects for one good. A good whose kind matches none is left out, and its number is
        // then missing from the object names.
        for (LarkmoorCartItem* prototype : m_cartObject) {
            if (!prototype || prototype->m_type != good.m_type) continue;
            Platform::SceneObject* mainObject = Platform::Instantiate(*m_cartItemTemplate, place);
            if (!mainObject) continue;
            mainObject->SetName("CartObject" + std::to_string(a));
            // Every good's done-tween event must be its own.
            if (auto* av = mainObject->GetComponentInChildren<Talvero::PtdAudioVisual>(true);
                av && !av->m_audioVisualEvs.empty())
                av->m_audioVisualEvs.front().m_onDoneTweenEv.m_eventId += std::to_string(a);

            Platform::SceneObject* shown = Platform::Instantiate(*prototype->Owner(), mainObject);
            auto* cartItem = shown ? shown->GetComponent<LarkmoorCartItem>() : nullptr;
            if (!cartItem) continue;
            shown->SetActive(true);
            cartItem->OnInit(mainObject, place);
            cartItem->InitImages(good.m_imagesName);
            // Both the grid and the random placement set the position of this pivot, so it has to
            // be in place before either runs.
            mainObject->Rect().SetPivot({0.5f, 0});
            made.push_back(mainObject);
            if (place && !m_spread) RandomPos(mainObject->Rect(), place->Rect());
        }
    }
    // The grid depends on how many goods there are, so it can be planned only after the loop,
    // unlike the random spots.
    if (place && m_spread) Spread(made, place->Rect());
    // Destroying waits for the frame's end; out of the cart and hidden, the scene's game controller
    // starting in this same frame does not take the template for a good.
    m_cartItemTemplate->SetActive(false);
    m_cartItemTemplate->SetParent(nullptr, false);
    Platform::Runtime::Current().Destroy(m_cartItemTemplate);
    // Cleared so that no pointer to the destroyed template stays behind; a second call would end
    // at the check for a missing template.
    m_cartItemTemplate = nullptr;
}

void LarkmoorCartItemLoad::Spread(const std::vector<Platform::SceneObject*>& goods, Platform::UiRect& area) {
    // The touch minimum in the area's own units: the area may be scaled on the canvas.
    const float areaScale = area.LossyScale().x;
    const float canvasScale = area.Owner()->Root()->Rect().LossyScale().x;
    // With a canvas scale of 1 and an area scale of 0.5, 90 canvas units are 180 units of the
    // area. If either scale is not positive, 90 is used as it is.
    const float minSide = areaScale > 0 && canvasScale > 0 ? kMinTouch * canvasScale / areaScale : kMinTouch;
    const Platform::Vec2 areaSize = area.Size();
    const CartGrid grid = PlanGrid(areaSize, goods.size(), minSide);
    const size_t shown = std::min(goods.size(), grid.Capacity());
    // The list is in saved order, so the goods that wait are at its front. With 10 goods and 8
    // cells, goods 0 and 1 are hidden and goods 2 to 9 take slots 0 to 7.
    const size_t waiting = goods.size() - shown;
    for (size_t i = 0; i < goods.size(); ++i) {
        // A generator of each good's own, waiting or not, so seeded runs draw as they always did.
        Platform::Random random = Talvero::MathExtensions::GetRandom();
        Platform::SceneObject* good = goods[i];
        const Platform::Vec2 size = FitSize(good->Rect().Size(), grid.cell, minSide);
        // Waiting goods are sized too, before they are hidden. Going through the item resizes the
        // picture along with the good's object.
        if (auto* item = good->GetComponentInChildren<LarkmoorCartItem>(true))
            item->Resize(size);
        else
            Talvero::UiRectExtensions::SetSize(good->Rect(), size);
        if (i < waiting) {
            good->SetActive(false);
            continue;
        }
        good->Rect().SetAnchoredPosition(SpreadPos(grid, areaSize, i - waiting, shown, size, random));
    }
    if (waiting > 0)
        Platform::Log::Info(std::to_string(waiting) + " goods wait to come into the cart");
}

// Tries each column count with just enough rows for the goods and keeps the grid whose cells have
// the longest shorter side. For 5 goods in 600 x 200 with a minimum of 90, 3 columns need 2 rows
// and give 200 x 100 cells, while 5 columns need 1 row and give 120 x 200, which wins.
CartGrid LarkmoorCartItemLoad::PlanGrid(Platform::Vec2 area, size_t count, float minSide) {
    // At least one cell fits each way, even in an area smaller than minSide; the cells are then
    // smaller than minSide too.
    const auto most = [](float length, float side) {
        return side > 0 ? std::max<size_t>(1, static_cast<size_t>(length / side)) : 1;
    };
    const size_t maxColumns = most(area.x, minSide);
    const size_t maxRows = most(area.y, minSide);
    // No goods are planned as one, which keeps the divisions below valid. The upper bound ensures
    // that at least one column count passes the row check.
    const size_t goods = std::clamp<size_t>(count, 1, maxColumns * maxRows);
    CartGrid best;
    float bestSide = -1;
    for (size_t columns = 1; columns <= std::min(goods, maxColumns); ++columns) {
        const size_t rows = (goods + columns - 1) / columns;
        if (rows > maxRows) continue;
        const Platform::Vec2 cell(area.x / static_cast<float>(columns), area.y / static_cast<float>(rows));
        const float side = std::min(cell.x, cell.y);
        // On a tie the grid with fewer columns stays, as it was tried first.
        if (side > bestSide) {
            best = {columns, rows, cell};
            bestSide = side;
        }
    }
    return best;
}

Platform::Vec2 LarkmoorCartItemLoad::FitSize(Platform::Vec2 size, Platform::Vec2 cell, float minSide) {
    // A little room around each good, so that neighbours never touch.
    constexpr float kFill = 0.92f;
    float shrink = 1;
    // A side of zero is skipped to avoid dividing by it; the touch minimum below still gives it a
    // size.
    if (size.x > 0) shrink = std::min(shrink, cell.x * kFill / size.x);
    if (size.y > 0) shrink = std::min(shrink, cell.y * kFill / size.y);
    const Platform::Vec2 fitted = size * shrink;
    // A 200 x 50 good in a 150 x 100 cell shrinks by 0.69 to 138 x 34.5, and a minimum of 90 makes
    // it 138 x 90. The cell's bound is applied last, so widening cannot push a good into its
    // neighbour's cell.
    return {std::min(std::max(fitted.x, minSide), cell.x), std::min(std::max(fitted.y, minSide), cell.y)};
}

Platform::Vec2 LarkmoorCartItemLoad::SpreadPos(const CartGrid& grid, Platform::Vec2 area, size_t slot, size_t shown,
                                               Platform::Vec2 goodSize, Platform::Random& random) {
    const size_t row = slot / grid.columns;
    // The last row may be short: 5 goods in 3 columns leave 2 for row 1, whose column offsets are
    // -0.5 and 0.5 instead of -1, 0 and 1. The slot must be below shown, or this unsigned
    // subtraction could wrap.
    const size_t inRow = std::min(grid.columns, shown - row * grid.columns);
    const float column = static_cast<float>(slot % grid.columns) - (static_cast<float>(inRow) - 1) / 2;
    // Each nudged a little, as if put down by hand, never out of its cell.
    const float room = std::max(0.0f, (grid.cell.x - goodSize.x) / 2);
    const float lift = std::clamp(grid.cell.y - goodSize.y, 0.0f, kSpreadLift);
    const float dx = random.Next(-room, room);
    const float dy = random.Next(0.0f, lift);
    // Offsets count from the area's middle, so x needs no shift, while y starts at half the height
    // below it.
    return {column * grid.cell.x + dx, -area.y / 2 + static_cast<float>(row) * grid.cell.y + dy};
}

void LarkmoorCartItemLoad::RandomPos(Platform::UiRect& mainObject, const Platform::UiRect& area) {
    Platform::Random random = Talvero::MathExtensions::GetRandom();
    const Platform::Vec2 areaSize = area.Size();
    const Platform::Vec2 size = mainObject.Size();
    // A good wider than the area keeps x at 0.
    float x = 0;
    if (size.x <= areaSize.x) {
        const int a = random.Next(0, static_cast<int>(areaSize.x / 2));
        const int s = random.Next(1, 3);
        const int c = static_cast<int>(size.x / 2);
        // With an area 400 wide and a good 100 wide, a goes up to 200 and c is 50, so x lies
        // between -50 and 150, or mirrored between -150 and 50.
        x = static_cast<float>(s == 1 ? a - c : c - a);
    }
    const int b = random.Next(0, static_cast<int>(areaSize.y / 2));
    const float y = static_cast<float>(random.Next(1, 3) == 1 ? b : -b);
    mainObject.SetAnchoredPosition({x, y});
}

} // namespace Larkmoor
