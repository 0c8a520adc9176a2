#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "crosspromo/ICrossPromoView.h"
#include "platform/Math.h"
#include "platform/Script.h"
#include "tween/ITween.h"

namespace Talvero {

class BannerIcon;

// A strip along one edge of the screen with one icon per promoted app. It slides in from
// outside the edge and shows the stored feed's banners in order, as many as it has slots.
class CrossPromoBanner : public Platform::Script, public ICrossPromoView {
  public:
    enum class Position { top = 0, bottom = 1, left = 2, right = 3 };
    // How far the strip reaches into the screen.
    static constexpr float m_viewThick = 100;

    void Fields(Platform::FieldVisitor& v) override;

    bool IsVisible() const override;
    void InitView(CrossPromoPersister& persister, bool hideAdText) override;
    void Show(float delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    void OnIconPress() override {}

    // Lays the strip along its edge and notes where it shows and where it hides.
    void InitPosition();
    float GetWidth() const;
    float GetHeight() const;
    // The stored banners on the icon slots, evenly spaced.
    void RefreshIcons();

    bool IsWaiting() const { return m_timer.has_value(); }
    Platform::Vec2 ShowPosition() const { return m_showPos; }
    Platform::Vec2 HidePosition() const { return m_hidePos; }

    Position m_position = Position::bottom;
    std::vector<BannerIcon*> m_icons;
    float m_scaleSize = 1;
    float m_offset = 0;

  private:
    void ShowNow();
    void RepositionIcons(size_t shown);
    bool IsAlongX() const { return m_position == Position::top || m_position == Position::bottom; }

    Platform::UiRect* m_rectTransform = nullptr;
    CrossPromoPersister* m_persister = nullptr;
    std::optional<Timer> m_timer;
    Platform::Vec2 m_showPos;
    Platform::Vec2 m_hidePos;
    std::vector<std::unique_ptr<ITween>> m_tweens;
    ITween* m_tweenShow = nullptr;
};

} // namespace Talvero
