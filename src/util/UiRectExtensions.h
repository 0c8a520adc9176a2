#pragma once
#include <span>

#include "platform/Math.h"
#include "platform/UiRect.h"

namespace Talvero {

// Reading and changing UI rectangles. "Position" is the anchored position, "size" the laid-out
// size, the root the topmost rectangle of the hierarchy (the screen canvas). Rectangles returned
// here are centre-based (see RectExt).
struct UiRectExtensions {
    static Platform::Vec2 Pos(const Platform::UiRect& rt) { return rt.AnchoredPosition(); }
    static float X(const Platform::UiRect& rt) { return rt.AnchoredPosition().x; }
    static float Y(const Platform::UiRect& rt) { return rt.AnchoredPosition().y; }
    static void SetPos(Platform::UiRect& rt, Platform::Vec2 pos) { rt.SetAnchoredPosition(pos); }
    // From [x, y]; missing values are 0.
    static void SetPos(Platform::UiRect& rt, std::span<const float> pos);
    static void SetX(Platform::UiRect& rt, float x) { rt.SetAnchoredPosition({x, rt.AnchoredPosition().y}); }
    static void SetY(Platform::UiRect& rt, float y) { rt.SetAnchoredPosition({rt.AnchoredPosition().x, y}); }
    static void AddPos(Platform::UiRect& rt, Platform::Vec2 offset) {
        rt.SetAnchoredPosition(rt.AnchoredPosition() + offset);
    }
    static void AddPosX(Platform::UiRect& rt, float delta) { SetX(rt, X(rt) + delta); }

    static float Width(const Platform::UiRect& rt) { return rt.Size().x; }
    static float Height(const Platform::UiRect& rt) { return rt.Size().y; }
    static float HalfWidth(const Platform::UiRect& rt) { return rt.Size().x / 2; }
    static float HalfHeight(const Platform::UiRect& rt) { return rt.Size().y / 2; }
    // With shouldRound each component is rounded to two decimals, halves to even.
    static Platform::Vec2 Size(const Platform::UiRect& rt, bool shouldRound);
    // Changes the size around the pivot: the lower-left offset moves by -d * pivot, the upper-right
    // by d * (1 - pivot), d being the change of size.
    static void SetSize(Platform::UiRect& rt, Platform::Vec2 newSize);
    static void SetWidth(Platform::UiRect& rt, float w) { SetSize(rt, {w, rt.Size().y}); }
    static void SetHeight(Platform::UiRect& rt, float h) { SetSize(rt, {rt.Size().x, h}); }
    // Scales both sides (aspect kept) when the larger one exceeds maxSize.
    static void SetMaxSize(Platform::UiRect& rt, float maxSize);

    static Platform::Vec2 Scale(const Platform::UiRect& rt) { return rt.LocalScale().XY(); }
    // The local scale becomes (x, y, 0).
    static void SetScale(Platform::UiRect& rt, Platform::Vec2 scale) {
        rt.SetLocalScale({scale.x, scale.y, 0});
    }
    static void SetScale(Platform::UiRect& rt, std::span<const float> scale);
    // The z Euler angle in degrees ([0, 360)), rounded to a whole number, halves to even.
    static float Rotation(const Platform::UiRect& rt);
    static void SetRotation(Platform::UiRect& rt, float angle) { rt.SetRotationZ(angle); }

    // Own position plus the positions of all ancestors below the root, with the own size.
    static Platform::Rect RectAgainstRoot(const Platform::UiRect& rt);
    // World position with the own size.
    static Platform::Rect RectWorldPos(const Platform::UiRect& rt);
    // The root's position divided by its scale: half the screen in UI units.
    static Platform::Vec2 CenterRootPoint(const Platform::UiRect& rt);
    // Per axis: offset + m * c - m * size / 2 (c from CenterRootPoint); m = -1 puts the lower or
    // left edge on the screen's edge.
    static Platform::Vec2 AnchoredPosFromRoot(const Platform::UiRect& rt, Platform::Vec2 anchorMultiplier,
                                              Platform::Vec2 offset);
    static Platform::Vec2 AnchorFromSize(const Platform::UiRect& rt, Platform::Vec2 anchor) {
        return Platform::Vec2::Scale(anchor, rt.Size());
    }
    // Whether the rectangle sticks out above or below the screen (its parent taken as centred).
    static bool IsOutOfHeight(const Platform::UiRect& rt, Platform::Vec2 offsetPos);
    // Whether the rectangle sticks out left or right of the screen.
    static bool IsOutOfWidth(const Platform::UiRect& rt);
    // A screen delta in UI units.
    static Platform::Vec2 GetScaledPos(const Platform::UiRect& rt, Platform::Vec2 screenDelta);
    static void SetScaledPos(Platform::UiRect& rt, Platform::Vec2 screenDelta) {
        AddPos(rt, GetScaledPos(rt, screenDelta));
    }

  private:
    static const Platform::UiRect& RootOf(const Platform::UiRect& rt);
    static Platform::Vec2 RootScale(const Platform::UiRect& rt);
    static Platform::Vec2 PosAgainstRoot(const Platform::UiRect& rt);
};

} // namespace Talvero
