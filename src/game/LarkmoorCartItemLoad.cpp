/*
 * Fills the cart from the saved goods when the scene is set up. For each good it copies the
 * template, puts a copy of the matching prototype inside, lets that load its picture, and then
 * places the result in the template's parent, in rows or at random. The template is removed at the
 * end, so the rebuild can run once per loaded scene.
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
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdAudioVisual.h"
#include "util/MathExtensions.h"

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
    // Without a persister the list is empty, but the code runs on so that the template is still
    // removed.
    const std::vector<CartItemData> goods =
        m_persister ? m_persister->GetAllCartItems() : std::vector<CartItemData>();
    Platform::SceneObject* place = m_cartItemTemplate->Parent();

    for (size_t a = 0; a < goods.size(); ++a) {
        const CartItemData& good = goods[a];
        // The loop does not stop at the first match: two prototypes of one kind give two objects
        // for the good. A good with no matching prototype is left out but keeps its index, so with
        // m_spread its place in the row stays empty.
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
            // The copy takes over the prototype's active state, and a prototype may be kept
            // switched off in the scene.
            shown->SetActive(true);
            // These steps keep their order: InitImages needs what OnInit stored, and both placing
            // methods below read the size that InitImages gives the good.
            cartItem->OnInit(mainObject, place);
            cartItem->InitImages(good.m_imagesName);
            // SpreadPos counts heights from the area's bottom edge, so the good has to be held by
            // the middle of its own.
            mainObject->Rect().SetPivot({0.5f, 0});
            if (place && m_spread)
                SpreadPos(mainObject->Rect(), place->Rect(), a, goods.size());
            else if (place)
                RandomPos(mainObject->Rect(), place->Rect());
        }
    }
    // Destroying waits for the frame's end; out of the cart and hidden, the scene's game controller
    // starting in this same frame does not take the template for a good.
    m_cartItemTemplate->SetActive(false);
    m_cartItemTemplate->SetParent(nullptr, false);
    Platform::Runtime::Current().Destroy(m_cartItemTemplate);
    // A later call finds null here, logs an error and returns.
    m_cartItemTemplate = nullptr;
}

// Seven goods 200 wide in an area 1000 wide: five fit, and four rows would need two each, so
// perRow is 5 and step 200. Good 6 is in row 1 with one other, its column is 1 - 0.5 = 0.5, and it
// lies 100 right of the middle, one good's height up. With 30 goods perRow rises to 8, step falls
// to 125 and neighbours overlap. The index must be below count.
void LarkmoorCartItemLoad::SpreadPos(Platform::UiRect& good, const Platform::UiRect& area, size_t index,
                                     size_t count) {
    const Platform::Vec2 areaSize = area.Size();
    const Platform::Vec2 size = good.Size();
    // A good without width would divide by zero, and one wider than the area would give 0 to a
    // row; both count as 1.
    const size_t fit = size.x > 0 ? std::max<size_t>(1, static_cast<size_t>(areaSize.x / size.x)) : 1;
    // Many goods crowd their rows rather than stack up out of the cart.
    const size_t perRow = std::max(fit, (count + kSpreadRows - 1) / kSpreadRows);
    const size_t row = index / perRow;
    // The last row may be short; it is centred on its own number of goods.
    const size_t inRow = std::min(perRow, count - row * perRow);
    const float step = areaSize.x / static_cast<float>(perRow);
    const float column = static_cast<float>(index % perRow) - (static_cast<float>(inRow) - 1) / 2;
    // Each nudged a little, as if put down by hand, never onto its neighbour.
    Platform::Random random = Talvero::MathExtensions::GetRandom();
    // Half the free width goes to either side. When goods overlap already this is 0, and they are
    // nudged upwards alone.
    const float room = std::max(0.0f, (step - size.x) / 2);
    const float dx = random.Next(-room, room);
    const float dy = random.Next(0.0f, kSpreadLift);
    good.SetAnchoredPosition({column * step + dx, -areaSize.y / 2 + static_cast<float>(row) * size.y + dy});
}

void LarkmoorCartItemLoad::RandomPos(Platform::UiRect& mainObject, const Platform::UiRect& area) {
    Platform::Random random = Talvero::MathExtensions::GetRandom();
    const Platform::Vec2 areaSize = area.Size();
    const Platform::Vec2 size = mainObject.Size();
    float x = 0;
    // A good wider than the area stays in the middle. Otherwise, with an area 800 wide and a good
    // 200 wide, c is 100 and an a of 350 gives 250 or -250, depending on s.
    if (size.x <= areaSize.x) {
        const int a = random.Next(0, static_cast<int>(areaSize.x / 2));
        const int s = random.Next(1, 3);
        const int c = static_cast<int>(size.x / 2);
        x = static_cast<float>(s == 1 ? a - c : c - a);
    }
    const int b = random.Next(0, static_cast<int>(areaSize.y / 2));
    const float y = static_cast<float>(random.Next(1, 3) == 1 ? b : -b);
    mainObject.SetAnchoredPosition({x, y});
}

} // namespace Larkmoor
