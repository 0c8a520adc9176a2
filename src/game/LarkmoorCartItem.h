#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {
class Image;
class SceneObject;
} // namespace Platform

namespace Larkmoor {

// Shows one good in a rebuilt cart; the kind of good it shows is m_type.
class LarkmoorCartItem : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    // Puts the good's object under mainObjectPlace and this under the good's "PrefabPlace".
    virtual void OnInit(Platform::SceneObject* mainObject, Platform::SceneObject* mainObjectPlace);
    virtual void InitImages(const std::vector<std::string>& imagesName);
    // Gives the good's object (and what shows it) a new size, as the cart lays it out.
    virtual void Resize(Platform::Vec2 size);

    std::string m_type;

  protected:
    Platform::UiRect* m_rectTransform = nullptr;
    Platform::SceneObject* m_mainObject = nullptr;
};

// A good shown as its first picture from "cartitems/", at half its pixel size and at most 200
// units on its larger side; the good's object takes the same size.
class CartSingleImage : public LarkmoorCartItem {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void OnInit(Platform::SceneObject* mainObject, Platform::SceneObject* mainObjectPlace) override;
    void InitImages(const std::vector<std::string>& imagesName) override;
    // The picture takes the size too; it keeps its proportions when it is drawn.
    void Resize(Platform::Vec2 size) override;

    static constexpr float kMaxSide = 200;

    Platform::Image* m_image = nullptr;
    // Not read: the size limit is kMaxSide.
    float m_maxSize = 0;
};

} // namespace Larkmoor
