#pragma once
#include <memory>

#include "platform/Script.h"

namespace Platform {
class Image;
class SceneObject;
class Sprite;
} // namespace Platform

namespace Talvero {
class CTweenChainer;
}

namespace Larkmoor {

class LarkmoorListContainer;

// One slot of a list row: the item's picture, ticked with a check mark once a piece is in the cart.
class LarkmoorListImage : public Platform::Script {
  public:
    LarkmoorListImage();
    ~LarkmoorListImage() override;

    void Fields(Platform::FieldVisitor& v) override;

    void InitImage(LarkmoorListContainer* controller, Platform::Sprite* itemSprite, float maxSize);
    void UpdateImage(float dt);
    // Ticks the slot: check mark, greyed picture, "tw_show", and the effect at the slot.
    void OnDone();

    bool IsDone() const { return m_done; }
    Platform::Image* GetImage() const { return m_image; }
    Platform::SceneObject* CheckMark() const { return m_checkMark; }

    Platform::Image* m_template = nullptr;
    // The picture; the slot's own image element when unset.
    Platform::Image* m_image = nullptr;

  private:
    std::unique_ptr<Talvero::CTweenChainer> m_tweener;
    LarkmoorListContainer* m_controller = nullptr;
    Platform::UiRect* m_rect = nullptr;
    Platform::SceneObject* m_checkMark = nullptr;
    bool m_done = false;
};

} // namespace Larkmoor
