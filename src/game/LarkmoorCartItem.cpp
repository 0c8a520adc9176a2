/*
 * Turns a saved good's picture names into something visible in the cart. OnInit links this view to
 * the good's object, InitImages then fills in the picture, and Resize lets the cart's layout
 * change the size afterwards. OnInit has to run first, because the later steps size the object it
 * stored.
 */
#include "game/LarkmoorCartItem.h"

#include <algorithm>

#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/UiRectExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorCartItem);
PLATFORM_REGISTER_SCRIPT(CartSingleImage);

void LarkmoorCartItem::Fields(Platform::FieldVisitor& v) {
    v.Field("m_type", m_type);
}

void LarkmoorCartItem::OnInit(Platform::SceneObject* mainObject, Platform::SceneObject* mainObjectPlace) {
    m_mainObject = mainObject;
    m_rectTransform = &Rect();
    if (!mainObject) return;
    if (mainObjectPlace) mainObject->SetParent(mainObjectPlace, false);
    mainObject->Rect().SetAnchoredPosition({0, 0});
    mainObject->Rect().SetLocalScale({1, 1, 1});
    Platform::SceneObject* place = mainObject->FindChild("PrefabPlace");
    if (!place) {
        Platform::Log::Warning("" + mainObject->Name() + " has no PrefabPlace");
        place = mainObject;
    }
    // Falls back to the good's object itself when there is no "PrefabPlace", so the view still
    // gets a parent inside the good.
    Owner()->SetParent(place, true);
}

void LarkmoorCartItem::InitImages(const std::vector<std::string>&) {
    Rect().SetAnchoredPosition({0, 0});
    Rect().SetLocalScale({1, 1, 1});
}

void LarkmoorCartItem::Resize(Platform::Vec2 size) {
    if (m_mainObject) Talvero::UiRectExtensions::SetSize(m_mainObject->Rect(), size);
}

void CartSingleImage::Fields(Platform::FieldVisitor& v) {
    LarkmoorCartItem::Fields(v);
    v.Field("m_image", m_image);
    v.Field("m_maxSize", m_maxSize);
}

void CartSingleImage::OnInit(Platform::SceneObject* mainObject, Platform::SceneObject* mainObjectPlace) {
    LarkmoorCartItem::OnInit(mainObject, mainObjectPlace);
    if (!m_image) m_image = GetComponent<Platform::Image>();
}

void CartSingleImage::InitImages(const std::vector<std::string>& imagesName) {
    LarkmoorCartItem::InitImages(imagesName);
    if (!m_image) return;
    Platform::Sprite* sprite = nullptr;
    // An empty list leaves the sprite null, so the image is cleared instead of keeping the
    // prototype's picture.
    if (imagesName.empty())
        Platform::Log::Warning("a good without pictures");
    else
        sprite = Platform::Runtime::Current().GetResources().LoadSprite("cartitems/" + imagesName.front());
    m_image->SetSprite(sprite);
    m_image->SetNativeSize();
    Platform::UiRect& rect = m_image->Rect();
    // Halving comes before the limit: 600 x 600 pixels become 300 x 300 and then 200 x 200. The
    // other way round they would end at 100 x 100.
    Talvero::UiRectExtensions::SetSize(rect, rect.Size() * 0.5f);
    Talvero::UiRectExtensions::SetMaxSize(rect, kMaxSide);
    // The cart's layout measures the good's object, not the image, so the final size is copied to
    // it.
    if (m_mainObject) Talvero::UiRectExtensions::SetSize(m_mainObject->Rect(), rect.Size());
}

void CartSingleImage::Resize(Platform::Vec2 size) {
    LarkmoorCartItem::Resize(size);
    if (m_image) Talvero::UiRectExtensions::SetSize(m_image->Rect(), size);
}

} // namespace Larkmoor
