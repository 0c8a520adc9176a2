#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// Pixel work on plain buffers, shared by the drawing backends. Scaling and turning go through
// pixman's bilinear filter in premultiplied alpha, so edges of transparent pictures do not darken.

// Resamples straight-alpha RGBA pixels (rows from the top) to another size and returns ARGB8888
// words with straight alpha. Shrinking halves the picture (each halving an exact 2 x 2 average)
// until it is less than twice the size asked for, then filters bilinearly; growing is bilinear.
void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out);

// Draws ARGB8888 pixels (width x height, rows from the top, straight alpha) through an affine map:
// out pixel (i, j) samples the picture at toPicture(i + 0.5, j + 0.5) bilinearly, transparent
// outside.
void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, std::vector<std::uint32_t>& out);

// True when every ARGB8888 word has full alpha.
bool AllOpaque(const std::uint32_t* argb, size_t count);
// True when every straight-alpha RGBA pixel has full alpha.
bool AllOpaqueRgba(const std::uint8_t* rgba, size_t pixels);

} // namespace Platform
