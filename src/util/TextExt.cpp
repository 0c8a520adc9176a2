/*
 * Recolours a text by reading its colour, changing the wanted part and writing the result back
 * through SetColor.
 */
#include "util/TextExt.h"

#include "util/ColorExt.h"

namespace Talvero {

void TextExt::SetAlpha(Platform::Text& text, float alpha) {
    Platform::Color c = text.GetColor();
    c.a = alpha;
    text.SetColor(c);
}

void TextExt::SetColor(Platform::Text& text, std::span<const float> rgba) {
    text.SetColor(ColorExt::Overwrite(text.GetColor(), rgba));
}

} // namespace Talvero
