/*
 * Computes the layout of anchored rectangles on demand and caches no result, so a changed anchor
 * or parent shows in the next query. ParentFrame supplies the size and lower-left corner that Size
 * and LocalPosition build on, and WorldMatrix chains local matrices up to a canvas or a top
 * object. The offset, size and position setters work backwards from these results to the stored
 * fields.
 */
#include "platform/UiRect.h"

#include "platform/Canvas.h"
#include "platform/FieldVisitor.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Platform {

PLATFORM_REGISTER_SCRIPT(UiRect);

void UiRect::Fields(FieldVisitor& v) {
    v.Field("m_anchorMin", m_anchorMin);
    v.Field("m_anchorMax", m_anchorMax);
    v.Field("m_pivot", m_pivot);
    v.Field("m_anchoredPosition", m_anchoredPosition);
    v.Field("m_sizeDelta", m_sizeDelta);
    v.Field("m_localScale", m_localScale);
    v.Field("m_rotation", m_rotationZ);
}

float UiRect::LocalEulerZ() const {
    // fmod keeps the sign, so -450 gives -90 and then 270.
    float r = std::fmod(m_rotationZ, 360.0f);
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
        // A 200 by 100 parent with pivot (0.5, 0.5) has its corner at (-100, -50).
        min = -Vec2::Scale(size, p->m_pivot);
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
    // Anchors 0 and 1 in a parent 800 wide, with a sizeDelta of -20, give a width of 780.
    return Vec2::Scale(ps, m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Rect UiRect::LocalRect() const {
    Vec2 s = Size();
    Vec2 mn = -Vec2::Scale(s, m_pivot);
    return {mn.x, mn.y, s.x, s.y};
}

void UiRect::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 ps, pmin;
    ParentFrame(ps, pmin);
    if (axis == 0)
        m_sizeDelta.x = size - ps.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - ps.y * (m_anchorMax.y - m_anchorMin.y);
}

void UiRect::SetOffsetMin(Vec2 v) {
    // Only the lower-left corner moves. With width 100, pivot 0.5 and position 0, changing the
    // offset from -50 to -30 gives width 80 and position 10, so the right edge stays at 50.
    Vec2 d = v - OffsetMin();
    m_sizeDelta -= d;
    m_anchoredPosition += Vec2::Scale(d, Vec2(1, 1) - m_pivot);
}

void UiRect::SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    m_sizeDelta += d;
    m_anchoredPosition += Vec2::Scale(d, m_pivot);
}

Vec2 UiRect::LocalPosition() const {
    Vec2 ps, pmin;
    ParentFrame(ps, pmin);
    Vec2 a{Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x), Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    return pmin + Vec2::Scale(ps, a) + m_anchoredPosition;
}

void UiRect::SetLocalPosition(Vec2 p) {
    // Adding the difference is enough, since the parent and anchor terms do not depend on
    // m_anchoredPosition.
    m_anchoredPosition += p - LocalPosition();
}

Affine UiRect::LocalMatrix() const {
    if (m_canvas) return m_canvas->CanvasMatrix();
    return Affine::Trs(LocalPosition(), m_rotationZ, {m_localScale.x, m_localScale.y});
}

Affine UiRect::WorldMatrix() const {
    Affine local = LocalMatrix();
    // The canvas matrix already leads to screen pixels, so parent matrices are not applied on top.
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
