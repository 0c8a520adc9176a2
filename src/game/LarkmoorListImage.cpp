/*
 * Shows one piece of a list item as a picture and marks it when that piece is done. InitImage
 * resets the slot and hands its check mark to a new tween chainer; OnDone starts the tween, which
 * advances only through UpdateImage.
 */
#include "game/LarkmoorListImage.h"

#include "game/LarkmoorListContainer.h"
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/ScriptRegistry.h"
#include "tween/CTweenChainer.h"
#include "util/ImageExtensions.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorListImage);

LarkmoorListImage::LarkmoorListImage() = default;
LarkmoorListImage::~LarkmoorListImage() = default;

void LarkmoorListImage::Fields(Platform::FieldVisitor& v) {
    v.Field("m_template", m_template);
    v.Field("m_image", m_image);
}

void LarkmoorListImage::InitImage(LarkmoorListContainer* controller, Platform::Sprite* itemSprite,
                                  float maxSize) {
    m_controller = controller;
    m_rect = &Rect();
    m_rect->SetLocalScale({1, 1, 1});
    m_done = false;
    if (!m_image) m_image = GetComponent<Platform::Image>();
    if (m_image) {
        m_image->SetSprite(itemSprite);
        m_image->Rect().SetLocalScale({1, 1, 1});
        Talvero::ImageExtensions::SetMaxSize(*m_image, maxSize);
        Talvero::ImageExtensions::SetAlpha(*m_image, 1);
    }
    // The mark is looked up by its child name. A slot without one still greys its picture and
    // reports its position, but has nothing to animate.
    m_checkMark = Owner()->FindChild("Check");
    if (m_checkMark) m_checkMark->SetActive(false);
    m_tweener = std::make_unique<Talvero::CTweenChainer>();
    if (m_checkMark) m_tweener->Add(m_checkMark, true);
}

void LarkmoorListImage::UpdateImage(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void LarkmoorListImage::OnDone() {
    m_done = true;
    if (m_checkMark) m_checkMark->SetActive(true);
    if (m_image) m_image->SetColor({0.7f, 0.7f, 0.7f, 1});
    if (m_tweener) m_tweener->PlayExistingTween({"tw_show"});
    // Goes through the row and the list to the list's controller.
    if (m_controller) m_controller->SetParticlePlace(Rect().WorldPosition());
}

} // namespace Larkmoor
