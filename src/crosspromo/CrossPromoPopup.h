#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "crosspromo/ICrossPromoView.h"
#include "platform/Script.h"
#include "tween/ITween.h"

namespace Platform {
class FadeGroup;
}

namespace Talvero {

class PopupIcon;

// One large icon with a close button that fades in; each close moves on to the next of the
// stored feed's pop-up entries.
class CrossPromoPopup : public Platform::Script, public ICrossPromoView {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;

    bool IsVisible() const override;
    void InitView(CrossPromoPersister& persister, bool hideAdText) override;
    void Show(float delay) override;
    void Hide() override;
    void UpdateView(float dt) override;
    // The icon has opened its link: the pop-up closes as if its close button were pressed.
    void OnIconPress() override { OnClose(); }

    void OnClose();
    // The entry of m_indexPopup on the icon (entry 0 when the index is past the list).
    void RefreshIcon();
    // The next entry, back to the first after the last.
    void AddIndex();

    int IndexPopup() const { return m_indexPopup; }
    bool IsWaiting() const { return m_timer.has_value(); }

    PopupIcon* m_icon = nullptr;
    Platform::SceneObject* m_closeButton = nullptr;
    float m_scaleSize = 1;

  private:
    void ShowNow();
    void PlaceCloseButton();

    CrossPromoPersister* m_persister = nullptr;
    std::optional<Timer> m_timer;
    Platform::FadeGroup* m_canvasGroup = nullptr;
    std::vector<std::unique_ptr<ITween>> m_tweens;
    ITween* m_tweenShow = nullptr;
    int m_indexPopup = 0;
};

} // namespace Talvero
