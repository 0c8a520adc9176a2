#pragma once
#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {

class Canvas;

// The anchored UI rectangle every scene object carries.
// Laid-out size = parent size * (anchorMax - anchorMin) + sizeDelta.
// Local position of the pivot = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
// + anchoredPosition, in the parent's space whose origin is the parent's pivot.
class UiRect : public Script {
  public:
    void Fields(FieldVisitor& v) override;

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec3 LocalScale() const { return m_localScale; }
    // Rotation about z in degrees as set.
    float RotationZ() const { return m_rotationZ; }
    // Rotation about z read back as an Euler angle in [0, 360).
    float LocalEulerZ() const;

    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    void SetPivot(Vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    void SetLocalScale(Vec3 v) { m_localScale = v; }
    void SetRotationZ(float degrees) { m_rotationZ = degrees; }

    Vec2 OffsetMin() const { return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot); }
    Vec2 OffsetMax() const { return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2(1, 1) - m_pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Laid-out size.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // The rectangle in its own space (origin at the pivot).
    Platform::Rect LocalRect() const;
    // Sets the laid-out size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Position of the pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    Affine LocalMatrix() const;
    // Own space to screen pixels.
    Affine WorldMatrix() const;
    Vec2 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec2 p);
    float WorldRotationZ() const { return WorldMatrix().RotationDegrees(); }
    Vec2 LossyScale() const { return WorldMatrix().LossyScale(); }
    // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vec2 out[4]) const;
    // Whether a screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 p) const;

    // The canvas this rectangle's object is, if any (set when a Canvas is attached).
    Canvas* DrivingCanvas() const { return m_canvas; }

  private:
    friend class Canvas;
    UiRect* ParentRect() const;
    // Size of the parent's rectangle and its lower-left corner relative to the parent's pivot.
    void ParentFrame(Vec2& size, Vec2& min) const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0, 0};
    Vec2 m_sizeDelta{100, 100};
    Vec3 m_localScale{1, 1, 1};
    float m_rotationZ = 0;
    Canvas* m_canvas = nullptr;
};

} // namespace Platform
