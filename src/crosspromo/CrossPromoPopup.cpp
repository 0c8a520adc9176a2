/*
 * Shows the stored feed's pop-up entries one at a time. InitView has to run first: it takes the
 * persister, readies icon and fade, and leaves the object hidden at entry 0. Show then starts the
 * fade at once or sets a timer that UpdateView counts down. Closing hides the pop-up, moves the
 * index on and loads the next picture, so the following Show has it ready.
 */
#include "crosspromo/CrossPromoPopup.h"

#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "tween/CTweenFade.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CrossPromoPopup);

void CrossPromoPopup::Fields(Platform::FieldVisitor& v) {
    v.Field("m_icon", m_icon);
    v.Field("m_closeButton", m_closeButton);
    v.Field("m_scaleSize", m_scaleSize);
}

void CrossPromoPopup::Awake() {
    if (m_closeButton) UiEventTriggerExt::AddClickListener(*m_closeButton, this, 0, [this] { OnClose(); });
}

bool CrossPromoPopup::IsVisible() const {
    return Owner()->ActiveSelf();
}

void CrossPromoPopup::InitView(CrossPromoPersister& persister, bool hideAdText) {
    m_canvasGroup = GetComponent<Platform::FadeGroup>();
    if (!m_canvasGroup) m_canvasGroup = &Owner()->AddComponent<Platform::FadeGroup>();
    // A scale of 0 would shrink the close button to nothing, so it counts as 1.
    if (m_scaleSize == 0) m_scaleSize = 1;
    m_persister = &persister;
    m_timer.reset();
    if (m_icon) m_icon->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
    PlaceCloseButton();
    Hide();
    m_tweens.clear();
    m_tweens.push_back(std::make_unique<CTweenFade>(Owner(), 1.0f, 0.2f));
    // Borrowed from m_tweens: once that list is cleared, this pointer has to be set anew.
    m_tweenShow = m_tweens.back().get();
    m_indexPopup = 0;
    RefreshIcon();
}

// With a scale of 2 and a scaled icon of 400 by 300, the button lands at (10 - 200, 150 - 10) =
// (-190, 140). The icon must have its scale by now, as its scaled size is read here.
void CrossPromoPopup::PlaceCloseButton() {
    if (!m_closeButton || !m_icon) return;
    Platform::UiRect& rect = m_closeButton->Rect();
    rect.SetLocalScale({m_scaleSize, m_scaleSize, 1});
    float w = m_icon->GetScaledWidth();
    float h = m_icon->GetScaledHeight();
    // The icon's top-left corner, moved a little inwards.
    rect.SetAnchoredPosition({5 * m_scaleSize - w / 2, h / 2 - 5 * m_scaleSize});
}

void CrossPromoPopup::RefreshIcon() {
    if (!m_persister || !m_icon) return;
    const std::vector<IconData>& popups = m_persister->StoredData().popups;
    if (popups.empty()) return;
    m_icon->Hide();
    // The list is read afresh on each call and may be shorter than when the index was set.
    size_t index = m_indexPopup >= 0 && static_cast<size_t>(m_indexPopup) < popups.size()
                       ? static_cast<size_t>(m_indexPopup)
                       : 0;
    // Without a cached picture the icon stays hidden and the index does not move.
    if (auto sprite = CrossPromoUtils::LoadSprite(popups[index].img)) {
        m_icon->SetSpriteAndUrl(std::move(sprite), popups[index].url);
        m_icon->Show();
    }
}

void CrossPromoPopup::Show(float delay) {
    // While a wait is running or the pop-up is up, a further Show changes nothing; the first delay
    // stands.
    if (m_timer || IsVisible()) return;
    if (delay == 0)
        ShowNow();
    else
        m_timer.emplace(delay);
}

void CrossPromoPopup::ShowNow() {
    Owner()->SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
}

void CrossPromoPopup::Hide() {
    // Hiding during the delay also cancels the pending show.
    m_timer.reset();
    Owner()->SetActive(false);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(0);
}

void CrossPromoPopup::OnClose() {
    Hide();
    AddIndex();
    RefreshIcon();
}

void CrossPromoPopup::AddIndex() {
    size_t count = m_persister ? m_persister->StoredData().popups.size() : 0;
    ++m_indexPopup;
    // With three entries the index goes 0, 1, 2 and back to 0; an empty list keeps it at 0.
    if (count == 0 || static_cast<size_t>(m_indexPopup) >= count) m_indexPopup = 0;
}

void CrossPromoPopup::UpdateView(float dt) {
    // UpdateTimer returning false ends the wait. The timer is dropped, since Show refuses to start
    // while one exists.
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        ShowNow();
    }
    for (auto& tween : m_tweens)
        tween->UpdateTween(dt);
}

} // namespace Talvero
