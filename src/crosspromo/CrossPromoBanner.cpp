/*
 * Parks a strip of icons just outside one screen edge and slides it in when shown. InitView has to
 * run first: it works out the shown and hidden positions, hides the strip and builds the slide.
 * Show starts at once or arms a timer that UpdateView counts down; UpdateView also drives the
 * slide and the icons. The pictures come from the persister's stored feed, which is read again at
 * each RefreshIcons.
 */
#include "crosspromo/CrossPromoBanner.h"

#include <algorithm>

#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/FieldVisitor.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "tween/CTweenMove.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CrossPromoBanner);

void CrossPromoBanner::Fields(Platform::FieldVisitor& v) {
    v.Field("m_position", m_position);
    v.Field("m_icons", m_icons);
    v.Field("m_scaleSize", m_scaleSize);
    v.Field("m_offset", m_offset);
}

bool CrossPromoBanner::IsVisible() const {
    return Owner()->ActiveSelf();
}

void CrossPromoBanner::InitView(CrossPromoPersister& persister, bool hideAdText) {
    m_rectTransform = &Rect();
    m_persister = &persister;
    // A scale of 0 would shrink the icons to nothing, so it counts as 1.
    if (m_scaleSize == 0) m_scaleSize = 1;
    // Comes before Hide and the tween, which use the hidden and the shown position worked out
    // here.
    InitPosition();
    for (BannerIcon* icon : m_icons)
        if (icon) icon->InitCrossPromoIcon(this, m_scaleSize, hideAdText);
    m_timer.reset();
    Hide();
    m_tweens.clear();
    m_tweens.push_back(std::make_unique<CTweenMove>(Owner(), m_showPos, 0.3f, Easing::OutQuad));
    m_tweenShow = m_tweens.back().get();
    RefreshIcons();
}

void CrossPromoBanner::InitPosition() {
    Platform::UiRect& rect = *m_rectTransform;
    // The place set in the scene is the shown one, so it is read before the last line of this
    // method moves the strip to its hidden place.
    m_showPos = rect.AnchoredPosition();
    switch (m_position) {
    case Position::top:
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({rect.SizeDelta().x, m_viewThick});
        // Hidden is one thickness further out: shown at y 0, the top strip hides at y 100 and the
        // bottom one at -100.
        m_hidePos = m_showPos + Platform::Vec2(0, m_viewThick);
        break;
    case Position::bottom:
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({rect.SizeDelta().x, m_viewThick});
        m_hidePos = m_showPos + Platform::Vec2(0, -m_viewThick);
        break;
    case Position::left:
    case Position::right: {
        bool left = m_position == Position::left;
        rect.SetAnchors({left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 1});
        rect.SetPivot({left ? 0.0f : 1.0f, 0.5f});
        rect.SetOffsetMin({rect.OffsetMin().x, 0});
        rect.SetOffsetMax({rect.OffsetMax().x, 0});
        rect.SetSizeDelta({m_viewThick, 0});
        m_hidePos = m_showPos + Platform::Vec2(left ? -m_viewThick : m_viewThick, 0);
        break;
    }
    }
    rect.SetAnchoredPosition(m_hidePos);
}

float CrossPromoBanner::GetWidth() const {
    return Rect().Width();
}

float CrossPromoBanner::GetHeight() const {
    return Rect().Height();
}

void CrossPromoBanner::RefreshIcons() {
    // All slots start hidden, so one without a banner or without a loadable picture stays hidden.
    for (BannerIcon* icon : m_icons)
        if (icon) icon->Hide();
    if (!m_persister) return;
    const std::vector<IconData>& banners = m_persister->StoredData().banners;
    for (size_t i = 0; i < banners.size(); ++i) {
        // More banners than slots: the slots keep the places they have.
        if (i >= m_icons.size()) return;
        BannerIcon* icon = m_icons[i];
        if (!icon) continue;
        if (auto sprite = CrossPromoUtils::LoadSprite(banners[i].img)) {
            icon->SetSpriteAndUrl(std::move(sprite), banners[i].url);
            icon->Show();
        }
    }
    // Counts slots, not loaded pictures: a banner whose picture failed to load still keeps its
    // place in the row.
    RepositionIcons(std::min(m_icons.size(), banners.size()));
}

// Spreads the icons with equal gaps, also at both ends, measured from the strip's middle. With
// length 1000 and three icons of 80, the gap is (1000 - 240) / 4 = 190 and the centres land at
// -270, 0 and 270. The first icon's size stands for all of them.
void CrossPromoBanner::RepositionIcons(size_t shown) {
    if (shown == 0 || !m_icons[0]) return;
    auto n = static_cast<float>(shown);
    bool alongX = IsAlongX();
    float s = alongX ? m_icons[0]->GetScaledWidth() : m_icons[0]->GetScaledHeight();
    float h = (alongX ? m_icons[0]->GetScaledHeight() : m_icons[0]->GetScaledWidth()) / 2;
    float length = alongX ? GetWidth() : GetHeight();
    float o = m_offset * m_scaleSize;
    float gap = (length - s * n) / (n + 1);
    bool fromFar = m_position == Position::top || m_position == Position::right;
    // Sets the icons against the screen edge, moved inwards by the scaled offset. With a half size
    // of 40 and no offset, top gives 50 - 40 = 10 and bottom gives 40 - 50 = -10.
    float across = fromFar ? m_viewThick / 2 - h - o : o + h - m_viewThick / 2;
    for (size_t k = 0; k < shown; ++k) {
        if (!m_icons[k]) continue;
        float along = s / 2 + gap - length / 2 + static_cast<float>(k) * (s + gap);
        m_icons[k]->SetPosition(alongX ? Platform::Vec2(along, across) : Platform::Vec2(across, along));
    }
}

void CrossPromoBanner::Show(float delay) {
    // A wait that already runs is kept: a second call neither restarts nor shortens it, even with
    // delay 0.
    if (m_timer) return;
    if (delay == 0)
        ShowNow();
    else
        m_timer.emplace(delay);
}

void CrossPromoBanner::ShowNow() {
    Owner()->SetActive(true);
    if (m_tweenShow) m_tweenShow->Play();
    for (BannerIcon* icon : m_icons)
        if (icon) icon->StartDelayAnimation();
}

void CrossPromoBanner::Hide() {
    // Drops a pending Show too, so the strip does not come back by itself.
    m_timer.reset();
    Owner()->SetActive(false);
    Rect().SetAnchoredPosition(m_hidePos);
}

void CrossPromoBanner::UpdateView(float dt) {
    // UpdateTimer turns false in the first frame past the delay. The timer is cleared so that
    // ShowNow runs once for each wait.
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        ShowNow();
    }
    for (auto& tween : m_tweens)
        tween->UpdateTween(dt);
    for (BannerIcon* icon : m_icons)
        if (icon) icon->UpdateIcon(dt);
}

} // namespace Talvero
