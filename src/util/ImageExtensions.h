#pragma once
#include <span>

#include "platform/Graphics.h"

namespace Talvero {

struct ImageExtensions {
    static void SetPos(Platform::Image& img, Platform::Vec2 pos);
    static void SetAlpha(Platform::Image& img, float alpha);
    static float Alpha(const Platform::Image& img) { return img.GetColor().a; }
    static void SetColor(Platform::Image& img, float r, float g, float b, float a);
    // Overwrites the first values.size() components of the colour (r, g, b, a); values past the
    // fourth are logged and ignored.
    static void SetColor(Platform::Image& img, std::span<const float> rgba);
    // The sprite's native size, then shrunk (aspect kept) so that neither side exceeds maxSize.
    static void SetMaxSize(Platform::Image& img, float maxSize);
};

} // namespace Talvero
