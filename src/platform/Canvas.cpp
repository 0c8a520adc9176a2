/*
 * Works out how a screen canvas is scaled and placed from the runtime's current screen size. The
 * canvas asks its scaler for the factor on each call and stores no result, so a new screen size
 * counts from the next call on. Canvas and scaler on one object are linked as they attach,
 * whichever comes first.
 */
#include "platform/Canvas.h"

#include "platform/FieldVisitor.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(Canvas);
PLATFORM_REGISTER_SCRIPT(CanvasScaler);

void Canvas::OnAttach() {
    Owner()->Rect().m_canvas = this;
    m_scaler = Owner()->GetComponent<CanvasScaler>();
}

void Canvas::OnDestroy() {
    if (Owner() && Owner()->Rect().m_canvas == this) Owner()->Rect().m_canvas = nullptr;
}

void Canvas::Fields(FieldVisitor& v) {
    v.Field("m_sortingOrder", m_sortingOrder);
}

float Canvas::ScaleFactor() const {
    return m_scaler ? m_scaler->FactorFor(Runtime::CurrentScreenSize()) : 1.0f;
}

Vec2 Canvas::CanvasSize() const {
    float f = ScaleFactor();
    // A factor of 0 or less counts as 1, so the division stays finite.
    return Runtime::CurrentScreenSize() / (f > 0 ? f : 1.0f);
}

Affine Canvas::CanvasMatrix() const {
    float f = ScaleFactor();
    return Affine::Trs(Runtime::CurrentScreenSize() / 2, 0, {f, f});
}

void CanvasScaler::OnAttach() {
    if (auto* c = Owner()->GetComponent<Canvas>()) c->m_scaler = this;
}

void CanvasScaler::OnDestroy() {
    // Clears the link only if it still points here, since a scaler attached later may have taken
    // it over.
    if (auto* c = Owner() ? Owner()->GetComponent<Canvas>() : nullptr)
        if (c->m_scaler == this) c->m_scaler = nullptr;
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("m_referenceResolution", m_referenceResolution);
    v.Field("m_screenMatchMode", m_screenMatchMode);
    v.Field("m_matchWidthOrHeight", m_matchWidthOrHeight);
    v.Field("m_portraitReferenceResolution", m_portraitReferenceResolution);
}

Vec2 CanvasScaler::ReferenceFor(Vec2 screen) const {
    Vec2 portrait = m_portraitReferenceResolution;
    if (LayoutFor(screen) == ScreenLayout::Portrait && portrait.x > 0 && portrait.y > 0) return portrait;
    return m_referenceResolution;
}

float CanvasScaler::FactorFor(Vec2 screen) const {
    Vec2 ref = ReferenceFor(screen);
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    switch (m_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        float w = Clamp01(m_matchWidthOrHeight);
        // Blending logarithms lets a doubled and a halved axis cancel out at 0.5. With sx 2, sy 1
        // and w 0.5 the factor is 2^0.5, about 1.41; Expand gives 1, Shrink 2.
        return std::exp2(Lerp(std::log2(sx), std::log2(sy), w));
    }
    }
}

} // namespace Platform
