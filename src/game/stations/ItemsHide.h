#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ISceneController.h"
#include "platform/FieldVisitor.h"
#include "platform/Random.h"
#include "platform/Script.h"

namespace Platform {
class SceneObject;
}

namespace Larkmoor {

class LarkmoorPersister;

// The alternatives for one shelf slot.
struct ItemGroup {
    std::vector<Platform::SceneObject*> m_items;

    void Fields(Platform::FieldVisitor& v) { v.Field("m_items", m_items); }
};

// Fills the shelf slots of an aisle when it starts: in each group the first object that matches a
// listed item is shown, a group without one shows one of its objects at random, every other
// object is hidden. Object names are lower-cased before the comparison.
class ShelfItemsHide : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& sceneStarter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    void HideItems();

    std::vector<ItemGroup> m_itemsGroups;

  protected:
    virtual bool Matches(std::string_view lowerObjectName, std::string_view itemName) const = 0;

  private:
    std::string m_aisleName;
    LarkmoorPersister* m_persister = nullptr;
    Platform::Random m_random{0};
};

// The make-up shelf: an object shows a listed item when its name contains the item's name.
class MakeupItemsHide : public ShelfItemsHide {
  protected:
    bool Matches(std::string_view lowerObjectName, std::string_view itemName) const override {
        return lowerObjectName.find(itemName) != std::string_view::npos;
    }
};

// The clothes shelf: an object shows a listed item when its name is the item's name.
class ClothItemsHide : public ShelfItemsHide {
  protected:
    bool Matches(std::string_view lowerObjectName, std::string_view itemName) const override {
        return lowerObjectName == itemName;
    }
};

} // namespace Larkmoor
