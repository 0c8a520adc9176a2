#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/Timer.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Script.h"
#include "tween/CTweenChainer.h"

namespace Platform {
class Image;
class Sprite;
class UiRect;
} // namespace Platform

namespace Talvero {

class ICrossPromoView;

// One promoted app in a view: its cached icon, and the store link a press opens.
class CrossPromoIcon : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    // Presses of the icon's object come to OnPress.
    void Awake() override;

    virtual void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText);
    // Opens the link (when there is one) and tells the view.
    virtual void OnPress();

    // The icon keeps the sprite for as long as it shows it.
    void SetSpriteAndUrl(std::unique_ptr<Platform::Sprite> sprite, std::string url);
    void Hide();
    void Show();
    float GetWidth() const;
    float GetHeight() const;
    float GetScaledWidth() const { return GetWidth() * m_scaleSize; }
    float GetScaledHeight() const { return GetHeight() * m_scaleSize; }
    void InitScaleSize(float scale);

    const std::string& Url() const { return m_url; }
    const Platform::Sprite* CurrentSprite() const { return m_sprite.get(); }

    Platform::Image* m_image = nullptr;
    Platform::SceneObject* m_placeHolder = nullptr;

  protected:
    ICrossPromoView* m_controller = nullptr;
    Platform::UiRect* m_rect = nullptr;
    float m_scaleSize = 1;
    std::string m_url;
    std::unique_ptr<Platform::Sprite> m_sprite;
};

// An icon of the banner strip, with a small label in its corner, that shakes now and then.
class BannerIcon : public CrossPromoIcon {
  public:
    // What the label says on builds that may not call it an advertisement.
    static constexpr const char* kNewText = "New!";

    void Fields(Platform::FieldVisitor& v) override;
    void InitCrossPromoIcon(ICrossPromoView* controller, float scaleSize, bool hideAdText) override;

    // Advances the shake and its waiting time; the banner calls it every frame.
    void UpdateIcon(float dt);
    float GetX() const;
    float GetY() const;
    void SetPosition(Platform::Vec2 pos);
    // Waits 1 to 6 whole seconds (unless a wait runs), then shakes.
    void StartDelayAnimation();

    bool IsWaitingToShake() const { return m_timer.has_value(); }
    const CTweenChainer* MoveTween() const { return m_moveTween.get(); }

    Platform::SceneObject* m_adText = nullptr;

  private:
    void Shake();

    std::optional<Timer> m_timer;
    std::unique_ptr<CTweenChainer> m_moveTween;
    std::optional<Platform::Random> m_random;
};

// The pop-up's one large icon.
class PopupIcon : public CrossPromoIcon {};

} // namespace Talvero
