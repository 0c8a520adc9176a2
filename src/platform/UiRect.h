#pragma once
#include <memory>

#include "platform/Math.h"
#include "platform/Script.h"

namespace Platform {

class Canvas;

// Which way the screen stands: a screen taller than wide is portrait.
enum class ScreenLayout { Landscape, Portrait };
inline ScreenLayout LayoutFor(Vec2 screen) {
    return screen.y > screen.x ? ScreenLayout::Portrait : ScreenLayout::Landscape;
}

// Where a rectangle sits in its parent: the editor fields of UiRect.
struct UiPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float rotationZ = 0;

    void Fields(FieldVisitor& v);
};

// The anchored UI rectangle every scene object carries.
// Laid-out size = parent size * (anchorMax - anchorMin) + sizeDelta.
// Local position of the pivot = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
// + anchoredPosition, in the parent's space whose origin is the parent's pivot.
// A rectangle may carry a second placement for portrait screens; the one that fits the screen is
// the live one, and a turn of the screen swaps them, keeping what was changed in the other.
class UiRect : public Script {
  public:
    void Fields(FieldVisitor& v) override;

    Vec2 AnchorMin() const { return m_at.anchorMin; }
    Vec2 AnchorMax() const { return m_at.anchorMax; }
    Vec2 Pivot() const { return m_at.pivot; }
    Vec2 AnchoredPosition() const { return m_at.anchoredPosition; }
    Vec2 SizeDelta() const { return m_at.sizeDelta; }
    Vec3 LocalScale() const { return m_at.localScale; }
    // Rotation about z in degrees as set.
    float RotationZ() const { return m_at.rotationZ; }
    // Rotation about z read back as an Euler angle in [0, 360).
    float LocalEulerZ() const;

    void SetAnchorMin(Vec2 v) { m_at.anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_at.anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_at.anchorMin = min;
        m_at.anchorMax = max;
    }
    void SetPivot(Vec2 v) { m_at.pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_at.anchoredPosition = v; }
    // The live anchored position itself, for a writer that stores into it frame after frame.
    Vec2& EditAnchoredPosition() { return m_at.anchoredPosition; }
    void SetSizeDelta(Vec2 v) { m_at.sizeDelta = v; }
    void SetLocalScale(Vec3 v) { m_at.localScale = v; }
    void SetRotationZ(float degrees) { m_at.rotationZ = degrees; }

    Vec2 OffsetMin() const { return m_at.anchoredPosition - Vec2::Scale(m_at.sizeDelta, m_at.pivot); }
    Vec2 OffsetMax() const {
        return m_at.anchoredPosition + Vec2::Scale(m_at.sizeDelta, Vec2(1, 1) - m_at.pivot);
    }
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

    // The live placement, and the portrait one (live or kept aside) when there is one.
    const UiPlacement& Placement() const { return m_at; }
    void SetPlacement(const UiPlacement& p) { m_at = p; }
    bool HasPortraitPlacement() const { return m_other != nullptr; }
    // The placement used for that layout: the live one, the one kept aside, or the only one.
    const UiPlacement& PlacementFor(ScreenLayout layout) const;
    // Gives the rectangle a portrait placement and makes live the one that fits layout.
    void SetPortraitPlacement(const UiPlacement& portrait, ScreenLayout layout);
    // Makes the placement for layout live (nothing to do without a portrait placement).
    void UseLayout(ScreenLayout layout);

    // The canvas this rectangle's object is, if any (set when a Canvas is attached).
    Canvas* DrivingCanvas() const { return m_canvas; }

  private:
    friend class Canvas;
    UiRect* ParentRect() const;
    // Size of the parent's rectangle and its lower-left corner relative to the parent's pivot.
    void ParentFrame(Vec2& size, Vec2& min) const;

    UiPlacement m_at;
    // The placement of the layout not in use; null when the rectangle has only one.
    std::unique_ptr<UiPlacement> m_other;
    ScreenLayout m_layout = ScreenLayout::Landscape;
    Canvas* m_canvas = nullptr;
};

} // namespace Platform
