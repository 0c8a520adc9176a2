/*
 * Builds the rows of a shopping list from one template row, stacks them downwards and scrolls the
 * strip that holds them. InitList must run before SetController or SetScrollable, because it
 * creates the tween chainers and finds the scroll rectangle they use. From then on UpdateList has
 * to be called every frame to advance rows and tweens, while OnItemDone and AutoScroll act on rows
 * picked by name or index. Scripted scrolls switch the strip's touch target off and restore it
 * from their completion callback.
 */
#include "game/LarkmoorList.h"

#include <algorithm>
#include <cmath>

#include "game/IShopListController.h"
#include "game/LarkmoorListContainer.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdScrollable.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "util/StringExt.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorList);

LarkmoorList::LarkmoorList() = default;
LarkmoorList::~LarkmoorList() = default;

void LarkmoorList::Fields(Platform::FieldVisitor& v) {
    v.Field("m_template", m_template);
    v.Field("m_scrollable", m_scrollable);
}

void LarkmoorList::InitList(const std::vector<Item>* itemsList, int totalEachItem, bool isTappable) {
    m_containers.clear();
    m_tweenerStart = std::make_unique<Talvero::CTweenChainer>();
    m_tweenerItemDone = std::make_unique<Talvero::CTweenChainer>();
    m_scrollRect = ScrollObject() ? &ScrollObject()->Rect() : nullptr;
    if (!m_template) {
        Platform::Log::Error("no row template on " + Owner()->Name());
        return;
    }
    if (!itemsList || itemsList->empty()) {
        // Nothing to list: the template row would show its authored content.
        if (!itemsList) Platform::Log::Error("the aisle has no list to show");
        m_template->Owner()->SetActive(false);
        return;
    }

    Platform::SceneObject* rowParent = m_template->Owner()->Parent();
    // The template itself serves as the first row, so five items need only four copies.
    m_containers.push_back(m_template);
    // All copies are made before any row is initialised. InitContainer adds slots and may extend
    // the tap event's id, and a copy taken after that could carry those changes along.
    for (size_t i = 1; i < itemsList->size(); ++i) {
        Platform::SceneObject* copy = Platform::Instantiate(*m_template->Owner(), rowParent);
        auto* row = copy ? copy->GetComponent<LarkmoorListContainer>() : nullptr;
        if (!row) {
            Platform::Log::Error("a copy of the row template has no row script");
            continue;
        }
        m_containers.push_back(row);
    }

    Platform::Vec2 pos = m_template->Rect().AnchoredPosition();
    // Rows and items are paired by position. There are never more rows than items, so the index
    // stays in range; after a failed copy it is the last items that go without a row.
    for (size_t i = 0; i < m_containers.size(); ++i) {
        LarkmoorListContainer* row = m_containers[i];
        const Item& item = (*itemsList)[i];
        row->Owner()->SetName("Container" + std::to_string(i + 1));
        row->InitContainer(this, pos, totalEachItem, item.sprite, item.name, static_cast<int>(i), isTappable);
        // Leaves a gap of 5 below each row: with rows 100 high and the first at y -60, the next
        // two stand at -165 and -270.
        pos.y -= row->Rect().Height() + 5;
    }
}

void LarkmoorList::SetController(IShopListController* controller) {
    m_controller = controller;
    SetScrollable();
}

Platform::SceneObject* LarkmoorList::ScrollObject() const {
    return m_scrollable ? m_scrollable->SceneObj() : nullptr;
}

void LarkmoorList::SetTouchTarget(bool on) {
    Platform::SceneObject* obj = ScrollObject();
    if (auto* image = obj ? obj->GetComponent<Platform::Image>() : nullptr) image->SetRaycastTarget(on);
}

void LarkmoorList::SetScrollable() {
    Platform::SceneObject* scrollObj = ScrollObject();
    if (!scrollObj || !m_tweenerStart) return;
    m_tweenerStart->Add(scrollObj, true);
    SetTouchTarget(false);
    // Up to three rows stay fixed: the touch target remains off and the start tween is not played.
    if (m_containers.size() <= 3) return;

    m_isAbleToScroll = true;
    const Platform::UiRect& last = m_containers.back()->Rect();
    const float lastY = std::fabs(last.AnchoredPosition().y);
    // A last row at y -570 gives lastY 570 and an upper limit of 220. If that row is 100 high, the
    // strip's size below becomes 670.
    const float limitY = lastY - 350;
    m_scrollable->SetLimit({m_scrollable->m_limit.x, limitY});
    // Starts scrolled to its end.
    m_scrollRect->SetAnchoredPosition({m_scrollRect->AnchoredPosition().x, limitY});
    m_scrollRect->SetSizeWithCurrentAnchors(1, lastY + last.Height());
    const bool started = m_tweenerStart->PlayExistingTween({"tw_start"}, [this] { SetTouchTarget(true); });
    // Without a start tween the list is ready at once.
    if (!started) SetTouchTarget(true);
}

void LarkmoorList::OnItemDone(std::string_view itemName) {
    for (LarkmoorListContainer* row : m_containers)
        if (Talvero::StringExt::IsEqual(row->GetItemName(), itemName)) row->OnItemDone();
}

void LarkmoorList::AutoScroll(float scrollSpeed) {
    // The literal 0 selects the index overload, so this scrolls to the first row.
    AutoScroll(0, scrollSpeed);
}

// The first row with a matching name wins, and an unknown name scrolls nothing.
void LarkmoorList::AutoScroll(std::string_view itemName, float scrollSpeed) {
    for (size_t i = 0; i < m_containers.size(); ++i) {
        if (Talvero::StringExt::IsEqual(m_containers[i]->GetItemName(), itemName)) {
            AutoScroll(static_cast<int>(i), scrollSpeed);
            return;
        }
    }
}

void LarkmoorList::AutoScroll(int containerIndex, float scrollSpeed) {
    // Only SetScrollable raises m_isAbleToScroll, so a list it left fixed ignores every scroll
    // request.
    if (!m_isAbleToScroll || !m_scrollRect || !m_tweenerItemDone) return;
    if (containerIndex < 0 || containerIndex >= static_cast<int>(m_containers.size())) return;
    SetTouchTarget(false);
    float rowY = std::fabs(m_containers[static_cast<size_t>(containerIndex)]->Rect().AnchoredPosition().y);
    // The strip clamps itself every frame; a target beyond its limits would jump back at the end.
    if (m_scrollable) {
        const Platform::Vec2 limit = m_scrollable->m_limit;
        // With limits 0 and 220, a row at y -465 asks for 465 and gets 220. The inner max keeps
        // the upper bound from dropping below the lower one, which std::clamp requires.
        rowY = std::clamp(rowY, limit.x, std::max(limit.x, limit.y));
    }
    std::vector<std::unique_ptr<Talvero::ITween>> tweens;
    tweens.push_back(std::make_unique<Talvero::CTweenMove>(
        ScrollObject(), Platform::Vec2(m_scrollRect->AnchoredPosition().x, rowY), scrollSpeed,
        Talvero::Easing::InQuad));
    // A scroll still under way would fight the new one.
    m_tweenerItemDone->Stop();
    m_tweenerItemDone->PlayOnly(std::move(tweens), [this] { SetTouchTarget(true); });
}

void LarkmoorList::UpdateList(float dt) {
    for (LarkmoorListContainer* row : m_containers)
        row->UpdateContainer(dt);
    if (m_tweenerStart) m_tweenerStart->Update(dt);
    if (m_tweenerItemDone) m_tweenerItemDone->Update(dt);
}

// Reached from a ticked slot by way of its row. Without a controller the place is simply dropped.
void LarkmoorList::SetParticlePlace(Platform::Vec2 pos) {
    if (m_controller) m_controller->SetParticlePlace(pos);
}

} // namespace Larkmoor
