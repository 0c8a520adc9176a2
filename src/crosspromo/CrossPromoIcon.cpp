/*
 * Shows one promoted picture, opens its link on a press, and makes the banner's icons shake at
 * random intervals. InitCrossPromoIcon ties an icon to its view, which OnPress then notifies. For
 * a banner icon, StartDelayAnimation arms a timer, UpdateIcon counts it down and starts the shake,
 * and the shake's callback arms the next wait while the view is visible.
 */
#include "crosspromo/CrossPromoIcon.h"

#include "crosspromo/ICrossPromoView.h"
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/LinkOpener.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(BannerIcon);
PLATFORM_REGISTER_SCRIPT(PopupIcon);

void CrossPromoIcon::Fields(Platform::FieldVisitor& v) {
    v.Field("m_image", m_image);
    v.Field("m_placeHolder", m_placeHolder);
}

void CrossPromoIcon::Awake() {
    UiEventTriggerExt::AddClickListener(*Owner(), this, 0, [this] { OnPress(); });
}

void CrossPromoIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool) {
    // Until SetSpriteAndUrl gives a new link, a press opens nothing.
    m_url.clear();
    m_controller = controller;
    m_rect = &Rect();
    InitScaleSize(scaleSize);
}

void CrossPromoIcon::OnPress() {
    if (!m_url.empty()) Platform::LinkOpener::Open(m_url);
    // The view hears of the press even when there is no link to open.
    if (m_controller) m_controller->OnIconPress();
}

void CrossPromoIcon::SetSpriteAndUrl(std::unique_ptr<Platform::Sprite> sprite, std::string url) {
    // The image gets the new sprite before the assignment below frees the old one, so it is not
    // left pointing at a deleted sprite.
    if (m_image) m_image->SetSprite(sprite.get());
    m_sprite = std::move(sprite);
    m_url = std::move(url);
}

void CrossPromoIcon::Hide() {
    Owner()->SetActive(false);
}

void CrossPromoIcon::Show() {
    Owner()->SetActive(true);
}

float CrossPromoIcon::GetWidth() const {
    return Rect().Width();
}

float CrossPromoIcon::GetHeight() const {
    return Rect().Height();
}

void CrossPromoIcon::InitScaleSize(float scale) {
    Rect().SetLocalScale({scale, scale, 1});
    m_scaleSize = scale;
}

void BannerIcon::Fields(Platform::FieldVisitor& v) {
    CrossPromoIcon::Fields(v);
    v.Field("m_adText", m_adText);
}

void BannerIcon::InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) {
    // The base sets m_controller, which the shake's callback asks for visibility.
    CrossPromoIcon::InitCrossPromoIcon(controller, scaleSize, hideAdText);
    m_moveTween = std::make_unique<CTweenChainer>();
    if (m_placeHolder) m_moveTween->Add(m_placeHolder, true);
    if (hideAdText && m_adText) {
        // The text is looked up on the label's first child; without that child or its Text, only
        // the size changes.
        if (Platform::SceneObject* label = m_adText->Child(0))
            if (auto* text = label->GetComponent<Platform::Text>()) text->SetText(kNewText);
        m_adText->Rect().SetSizeDelta({40, 30});
    }
}

void BannerIcon::UpdateIcon(float dt) {
    if (m_moveTween) m_moveTween->Update(dt);
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        Shake();
    }
}

void BannerIcon::Shake() {
    // There is no tween before InitCrossPromoIcon and no generator before the first
    // StartDelayAnimation.
    if (!m_moveTween || !m_random) return;
    const char* id = m_random->NextDouble() < 0.5 ? "tw_shake1" : "tw_shake2";
    // The cycle ends here when the view is hidden; the banner's ShowNow starts it again.
    m_moveTween->PlayExistingTween({std::string_view(id)}, [this] {
        if (m_controller && m_controller->IsVisible()) StartDelayAnimation();
    });
}

float BannerIcon::GetX() const {
    return Rect().AnchoredPosition().x;
}

float BannerIcon::GetY() const {
    return Rect().AnchoredPosition().y;
}

void BannerIcon::SetPosition(Platform::Vec2 pos) {
    Rect().SetAnchoredPosition(pos);
}

void BannerIcon::StartDelayAnimation() {
    if (m_timer) return;
    // Made at the first shake, so a game that never shows the banner draws nothing from the
    // seeded generators of reproducible runs.
    if (!m_random) m_random.emplace(Platform::Random::Fresh());
    // Next leaves out its upper bound, so 7 makes 6 the longest wait.
    m_timer.emplace(m_random->Next(1, 7));
}

} // namespace Talvero
