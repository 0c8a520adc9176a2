/*
 * Small helpers for an image's position, colour and size that leave the rect work to
 * UiRectExtensions and partial colour writes to ColorExt.
 */
#include "util/ImageExtensions.h"

#include "util/ColorExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

void ImageExtensions::SetPos(Platform::Image& img, Platform::Vec2 pos) {
    UiRectExtensions::SetPos(img.Rect(), pos);
}

void ImageExtensions::SetAlpha(Platform::Image& img, float alpha) {
    // Read back first so that red, green and blue are kept.
    Platform::Color c = img.GetColor();
    c.a = alpha;
    img.SetColor(c);
}

void ImageExtensions::SetColor(Platform::Image& img, float r, float g, float b, float a) {
    img.SetColor({r, g, b, a});
}

void ImageExtensions::SetColor(Platform::Image& img, std::span<const float> rgba) {
    img.SetColor(ColorExt::Overwrite(img.GetColor(), rgba));
}

void ImageExtensions::SetMaxSize(Platform::Image& img, float maxSize) {
    // Starts from the native size again, so an earlier shrink does not carry over.
    img.SetNativeSize();
    UiRectExtensions::SetMaxSize(img.Rect(), maxSize);
}

} // namespace Talvero
