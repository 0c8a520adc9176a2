#pragma once
#include "platform/Math.h"
#include "platform/Script.h"
#include "platform/UiRect.h"

namespace Platform {

class CanvasScaler;

// Marks a top object as a screen canvas: its rectangle covers the screen, placed at the screen's
// centre and scaled by the scaler's factor, so its size in UI units is screen / factor.
class Canvas : public Script {
  public:
    void OnAttach() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

    float ScaleFactor() const;
    Vec2 CanvasSize() const;
    Affine CanvasMatrix() const;
    int SortingOrder() const { return m_sortingOrder; }
    // Higher orders are drawn later and take the pointer first.
    void SetSortingOrder(int order) { m_sortingOrder = order; }

  private:
    friend class CanvasScaler;
    CanvasScaler* m_scaler = nullptr;
    int m_sortingOrder = 0;
};

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Script {
  public:
    void OnAttach() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
    // The reference for screens taller than wide; (0, 0), the default, keeps the one reference.
    Vec2 PortraitReferenceResolution() const { return m_portraitReferenceResolution; }
    void SetPortraitReferenceResolution(Vec2 r) { m_portraitReferenceResolution = r; }
    // The reference a screen of the given pixel size is scaled against.
    Vec2 ReferenceFor(Vec2 screen) const;
    ScreenMatchMode MatchMode() const { return m_screenMatchMode; }
    void SetMatchMode(ScreenMatchMode m) { m_screenMatchMode = m; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_matchWidthOrHeight = m; }

    // Scale factor for a screen of the given pixel size.
    float FactorFor(Vec2 screen) const;

  private:
    Vec2 m_referenceResolution{1920, 1080};
    Vec2 m_portraitReferenceResolution{0, 0};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
};

} // namespace Platform
