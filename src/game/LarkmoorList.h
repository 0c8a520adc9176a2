#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/Item.h"
#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {
class Image;
class SceneObject;
} // namespace Platform

namespace Talvero {
class CTweenChainer;
class PtdScrollable;
} // namespace Talvero

namespace Larkmoor {

class IShopListController;
class LarkmoorListContainer;

// The list view: one row per listed item below the first row's parent, which the scroll
// component moves when there are more than three rows.
class LarkmoorList : public Platform::Script {
  public:
    LarkmoorList();
    ~LarkmoorList() override;

    void Fields(Platform::FieldVisitor& v) override;

    // Builds the rows; a null list shows none.
    void InitList(const std::vector<Item>* itemsList, int totalEachItem, bool isTappable);
    // Stores the owner and sets the scrolling up.
    void SetController(IShopListController* controller);
    void SetScrollable();
    // Ticks the next slot of every row of that item (ignoring case).
    void OnItemDone(std::string_view itemName);
    void AutoScroll(float scrollSpeed);
    void AutoScroll(int containerIndex, float scrollSpeed);
    void AutoScroll(std::string_view itemName, float scrollSpeed);
    // Every frame, from the owner.
    void UpdateList(float dt);
    void SetParticlePlace(Platform::Vec2 pos);

    bool IsAbleToScroll() const { return m_isAbleToScroll; }
    const std::vector<LarkmoorListContainer*>& Containers() const { return m_containers; }
    Platform::UiRect* ScrollRect() const { return m_scrollRect; }

    // The first row; further rows are copies of it.
    LarkmoorListContainer* m_template = nullptr;
    Talvero::PtdScrollable* m_scrollable = nullptr;

    // The owner; the shop and the lobby set it and then call SetScrollable.
    IShopListController* m_controller = nullptr;

  private:
    Platform::SceneObject* ScrollObject() const;
    void SetTouchTarget(bool on);

    Platform::UiRect* m_scrollRect = nullptr;
    std::vector<LarkmoorListContainer*> m_containers;
    std::unique_ptr<Talvero::CTweenChainer> m_tweenerStart;
    std::unique_ptr<Talvero::CTweenChainer> m_tweenerItemDone;
    bool m_isAbleToScroll = false;
};

} // namespace Larkmoor
