/*
 * Measures, resizes and places UI rectangles, relating them to the root of their hierarchy. The
 * root's world position divided by its scale gives half the screen in UI units, and placement and
 * the out-of-screen checks build on that point. Screen deltas are divided by the same scale. Size
 * changes go through the two offsets, so the pivot decides which edges move.
 */
#include "util/UiRectExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "util/FloatExt.h"

namespace Talvero {

using Platform::Vec2;

namespace {
// Rounds half to even, as the default floating-point rounding mode does.
double RoundEven(double v) {
    return std::nearbyint(v);
}
} // namespace

void UiRectExtensions::SetPos(Platform::UiRect& rt, std::span<const float> pos) {
    SetPos(rt, FloatExt::ToVector2(pos));
}

void UiRectExtensions::SetScale(Platform::UiRect& rt, std::span<const float> scale) {
    SetScale(rt, FloatExt::ToVector2(scale));
}

Vec2 UiRectExtensions::Size(const Platform::UiRect& rt, bool shouldRound) {
    Vec2 s = rt.Size();
    if (!shouldRound) return s;
    // For example 0.125 becomes 12.5, rounds to the even 12 and gives 0.12.
    return {static_cast<float>(RoundEven(static_cast<double>(s.x) * 100.0) / 100.0),
            static_cast<float>(RoundEven(static_cast<double>(s.y) * 100.0) / 100.0)};
}

void UiRectExtensions::SetSize(Platform::UiRect& rt, Vec2 newSize) {
    Vec2 d = newSize - rt.Size();
    Vec2 p = rt.Pivot();
    // Both d and p are read before an offset changes, since the size depends on the offsets.
    // Growing by 10 with pivot 0.25 moves the left edge by -2.5 and the right one by 7.5.
    rt.SetOffsetMin(rt.OffsetMin() - Vec2::Scale(d, p));
    rt.SetOffsetMax(rt.OffsetMax() + Vec2::Scale(d, Vec2(1, 1) - p));
}

void UiRectExtensions::SetMaxSize(Platform::UiRect& rt, float maxSize) {
    Vec2 s = rt.Size();
    float larger = std::max(s.x, s.y);
    // For a maxSize of 0 or more this also keeps a zero size from reaching the division. A 200 x
    // 100 rectangle with maxSize 50 gets k = 0.25 and becomes 50 x 25.
    if (larger <= maxSize) return;
    float k = maxSize / larger;
    SetSize(rt, s * k);
}

float UiRectExtensions::Rotation(const Platform::UiRect& rt) {
    return static_cast<float>(RoundEven(static_cast<double>(rt.LocalEulerZ())));
}

const Platform::UiRect& UiRectExtensions::RootOf(const Platform::UiRect& rt) {
    Platform::SceneObject* owner = rt.Owner();
    // A rectangle without an owner counts as its own root.
    return owner ? owner->Root()->Rect() : rt;
}

Vec2 UiRectExtensions::RootScale(const Platform::UiRect& rt) {
    Vec2 s = RootOf(rt).LossyScale();
    // A collapsed root would divide by zero; treat it as unscaled.
    if (s.x == 0) s.x = 1;
    if (s.y == 0) s.y = 1;
    return s;
}

Vec2 UiRectExtensions::PosAgainstRoot(const Platform::UiRect& rt) {
    Vec2 pos = rt.AnchoredPosition();
    // The loop ends at the ancestor that has no parent, so the root's own position is not added.
    if (Platform::SceneObject* owner = rt.Owner())
        for (Platform::SceneObject* p = owner->Parent(); p && p->Parent(); p = p->Parent())
            pos += p->Rect().AnchoredPosition();
    return pos;
}

Platform::Rect UiRectExtensions::RectAgainstRoot(const Platform::UiRect& rt) {
    Vec2 pos = PosAgainstRoot(rt);
    Vec2 s = rt.Size();
    return {pos.x, pos.y, s.x, s.y};
}

Platform::Rect UiRectExtensions::RectWorldPos(const Platform::UiRect& rt) {
    Vec2 pos = rt.WorldPosition();
    Vec2 s = rt.Size();
    return {pos.x, pos.y, s.x, s.y};
}

Vec2 UiRectExtensions::CenterRootPoint(const Platform::UiRect& rt) {
    Vec2 pos = RootOf(rt).WorldPosition();
    Vec2 s = RootScale(rt);
    return {pos.x / s.x, pos.y / s.y};
}

Vec2 UiRectExtensions::AnchoredPosFromRoot(const Platform::UiRect& rt, Vec2 m, Vec2 offset) {
    Vec2 c = CenterRootPoint(rt);
    Vec2 half = rt.Size() / 2;
    // With m.x = -1, c.x = 400, width 100 and no offset, x is -400 + 50 = -350, which puts the
    // left edge at -400.
    return {offset.x + m.x * c.x - m.x * half.x, offset.y + m.y * c.y - m.y * half.y};
}

bool UiRectExtensions::IsOutOfHeight(const Platform::UiRect& rt, Vec2 offsetPos) {
    float halfScreen = CenterRootPoint(rt).y;
    float h = rt.Size().y;
    // Same as |y| + h / 2 > halfScreen. With halfScreen 300 and h 100, y = 250 just touches the
    // edge and counts as inside, while 251 is out.
    return halfScreen + h / 2 < h + std::fabs(rt.AnchoredPosition().y + offsetPos.y);
}

bool UiRectExtensions::IsOutOfWidth(const Platform::UiRect& rt) {
    float halfScreen = CenterRootPoint(rt).x;
    float w = rt.Size().x;
    // Sums the ancestors' positions too, whereas IsOutOfHeight takes just the rectangle's own
    // position and the offset.
    return halfScreen + w / 2 < w + std::fabs(PosAgainstRoot(rt).x);
}

Vec2 UiRectExtensions::GetScaledPos(const Platform::UiRect& rt, Vec2 screenDelta) {
    Vec2 s = RootScale(rt);
    return {screenDelta.x / s.x, screenDelta.y / s.y};
}

} // namespace Talvero
