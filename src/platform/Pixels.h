#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// Pixel work on plain buffers, shared by the drawing backends.

// Resamples straight-alpha RGBA pixels (rows from the top) to another size: an area average when
// shrinking, linear when growing, in premultiplied alpha so that edges do not darken. out gets
// ARGB8888 words. scratch is reused between calls.
void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out, std::vector<float>& scratch);

// Draws ARGB8888 pixels (width x height, rows from the top) through an affine map: out pixel
// (i, j) samples the picture at toPicture(i + 0.5, j + 0.5) bilinearly, transparent outside.
void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, std::vector<std::uint32_t>& out);

// True when every ARGB8888 word has full alpha.
bool AllOpaque(const std::uint32_t* argb, size_t count);
// True when every straight-alpha RGBA pixel has full alpha.
bool AllOpaqueRgba(const std::uint8_t* rgba, size_t pixels);

} // namespace Platform
