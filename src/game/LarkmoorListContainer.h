#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {
class Sprite;
}

namespace Larkmoor {

class LarkmoorList;
class LarkmoorListImage;

// One row of a shopping list: one slot per piece of the item that must go into the cart.
class LarkmoorListContainer : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitContainer(LarkmoorList* controller, Platform::Vec2 pos, int totalEachItem,
                       Platform::Sprite* itemSprite, std::string_view itemName, int index, bool isTappable);
    void UpdateContainer(float dt);
    Platform::UiRect* GetRect() const { return m_rect; }
    const std::string& GetItemName() const { return m_itemName; }
    // Ticks the next slot; a row whose slots are all ticked ignores it.
    void OnItemDone();
    void SetParticlePlace(Platform::Vec2 pos);

    int IndexImageDone() const { return m_indexImageDone; }
    const std::vector<LarkmoorListImage*>& Images() const { return m_images; }

    // The row's first slot; further slots are copies of it.
    LarkmoorListImage* m_template = nullptr;
    Platform::UiRect* m_bgRect = nullptr;

  private:
    // A tappable row sends its tap event with the item name; a ticked row is no longer tappable.
    void SetTappable(bool tappable);

    std::vector<LarkmoorListImage*> m_images;
    LarkmoorList* m_controller = nullptr;
    Platform::UiRect* m_rect = nullptr;
    int m_indexImageDone = 0;
    std::string m_itemName;
};

} // namespace Larkmoor
