/*
 * Works out anchored rectangles on demand: no size or matrix is stored, so each query walks up the
 * parents until a canvas or a top object ends the walk. Size and LocalPosition both start from
 * ParentFrame; the matrices build on LocalPosition, and the corners and hit test on the matrices.
 * The setters turn a wanted result back into anchoredPosition and sizeDelta of the live placement,
 * so it holds only while the parent keeps its size.
 */
#include "platform/UiRect.h"

#include "platform/Canvas.h"
#include "platform/FieldVisitor.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(UiRect);

void UiPlacement::Fields(FieldVisitor& v) {
    v.Field("m_anchorMin", anchorMin);
    v.Field("m_anchorMax", anchorMax);
    v.Field("m_pivot", pivot);
    v.Field("m_anchoredPosition", anchoredPosition);
    v.Field("m_sizeDelta", sizeDelta);
    v.Field("m_localScale", localScale);
    v.Field("m_rotation", rotationZ);
}

// Visits the live placement only; the one kept aside in m_other is not visited.
void UiRect::Fields(FieldVisitor& v) {
    m_at.Fields(v);
}

const UiPlacement& UiRect::PlacementFor(ScreenLayout layout) const {
    return m_other && layout != m_layout ? *m_other : m_at;
}

// m_layout tells which shape m_at belongs to. On the first call m_at counts as the landscape
// placement, so m_layout must say so before UseLayout compares.
void UiRect::SetPortraitPlacement(const UiPlacement& portrait, ScreenLayout layout) {
    if (m_other && m_layout == ScreenLayout::Portrait) {
        m_at = portrait;
    } else {
        m_other = std::make_unique<UiPlacement>(portrait);
        m_layout = ScreenLayout::Landscape;
    }
    UseLayout(layout);
}

void UiRect::UseLayout(ScreenLayout layout) {
    if (!m_other || layout == m_layout) return;
    std::swap(m_at, *m_other);
    m_layout = layout;
}

// fmod keeps the sign of the angle: -450 gives -90, then 270.
float UiRect::LocalEulerZ() const {
    float r = std::fmod(m_at.rotationZ, 360.0f);
    if (r < 0) r += 360.0f;
    return r;
}

UiRect* UiRect::ParentRect() const {
    SceneObject* p = Owner() ? Owner()->Parent() : nullptr;
    return p ? &p->Rect() : nullptr;
}

void UiRect::ParentFrame(Vec2& size, Vec2& min) const {
    if (UiRect* p = ParentRect()) {
        size = p->Size();
        min = -Vec2::Scale(size, p->m_at.pivot);
        return;
    }
    // Top objects lie on the screen, origin at its lower-left corner.
    size = Runtime::CurrentScreenSize();
    min = {0, 0};
}

Vec2 UiRect::Size() const {
    if (m_canvas) return m_canvas->CanvasSize();
    Vec2 ps, pmin;
    ParentFrame(ps, pmin);
    return Vec2::Scale(ps, m_at.anchorMax - m_at.anchorMin) + m_at.sizeDelta;
}

Rect UiRect::LocalRect() const {
    Vec2 s = Size();
    Vec2 mn = -Vec2::Scale(s, m_at.pivot);
    return {mn.x, mn.y, s.x, s.y};
}

// Solves the Size formula for sizeDelta: 300 wide in a 400 parent with anchors 0 to 1 stores -100.
void UiRect::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 ps, pmin;
    ParentFrame(ps, pmin);
    if (axis == 0)
        m_at.sizeDelta.x = size - ps.x * (m_at.anchorMax.x - m_at.anchorMin.x);
    else
        m_at.sizeDelta.y = size - ps.y * (m_at.anchorMax.y - m_at.anchorMin.y);
}

// Moves the lower-left corner while OffsetMax stays put. With size 100, pivot 0.5 and position 0,
// going from -50 to -30 gives size 80 and position 10, so the maximum is still 50.
void UiRect::SetOffsetMin(Vec2 v) {
    Vec2 d = v - OffsetMin();
    m_at.sizeDelta -= d;
    m_at.anchoredPosition += Vec2::Scale(d, Vec2(1, 1) - m_at.pivot);
}

void UiRect::SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    m_at.sizeDelta += d;
    m_at.anchoredPosition += Vec2::Scale(d, m_at.pivot);
}

Vec2 UiRect::LocalPosition() const {
    Vec2 ps, pmin;
    ParentFrame(ps, pmin);
    Vec2 a{Lerp(m_at.anchorMin.x, m_at.anchorMax.x, m_at.pivot.x),
           Lerp(m_at.anchorMin.y, m_at.anchorMax.y, m_at.pivot.y)};
    return pmin + Vec2::Scale(ps, a) + m_at.anchoredPosition;
}

void UiRect::SetLocalPosition(Vec2 p) {
    m_at.anchoredPosition += p - LocalPosition();
}

Affine UiRect::LocalMatrix() const {
    if (m_canvas) return m_canvas->CanvasMatrix();
    return Affine::Trs(LocalPosition(), m_at.rotationZ, {m_at.localScale.x, m_at.localScale.y});
}

// A canvas matrix already maps to the screen, so parents above it are not applied.
Affine UiRect::WorldMatrix() const {
    Affine local = LocalMatrix();
    if (m_canvas) return local;
    if (UiRect* p = ParentRect()) return p->WorldMatrix() * local;
    return local;
}

void UiRect::SetWorldPosition(Vec2 p) {
    Vec2 local = p;
    if (UiRect* parent = ParentRect()) local = parent->WorldMatrix().Inverse().Apply(p);
    SetLocalPosition(local);
}

void UiRect::WorldCorners(Vec2 out[4]) const {
    Affine w = WorldMatrix();
    // Qualified because plain Rect here names the inherited Rect() method.
    Platform::Rect r = LocalRect();
    out[0] = w.Apply({r.x, r.y});
    out[1] = w.Apply({r.x, r.y + r.height});
    out[2] = w.Apply({r.x + r.width, r.y + r.height});
    out[3] = w.Apply({r.x + r.width, r.y});
}

bool UiRect::ContainsScreenPoint(Vec2 p) const {
    Affine w = WorldMatrix();
    // A rectangle scaled to nothing covers no point.
    if (!w.Invertible()) return false;
    Vec2 local = w.Inverse().Apply(p);
    return LocalRect().Contains(local);
}

} // namespace Platform
