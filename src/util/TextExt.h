/*
 * Reads and changes the alpha or the colour of a text, keeping no state of its own.
 */
#pragma once
#include <span>

#include "platform/Graphics.h"

namespace Talvero {

struct TextExt {
    static void SetAlpha(Platform::Text& text, float alpha);
    static float Alpha(const Platform::Text& text) { return text.GetColor().a; }
    // As ImageExtensions::SetColor.
    static void SetColor(Platform::Text& text, std::span<const float> rgba);
};

} // namespace Talvero
