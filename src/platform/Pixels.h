#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// Pixel work on plain buffers, shared by the drawing backends. Scaling and turning go through
// pixman's bilinear filter in premultiplied alpha, so edges of transparent pictures do not darken.

// Memory for picture buffers. Buffers of megabytes are placed on large pages: filling a fresh one
// then takes a page fault every 2 MiB instead of every 4 KiB, which is most of the cost of a
// decoded picture on a virtual machine. Small ones come from the usual heap.
void* AllocatePixels(size_t bytes);
void FreePixels(void* p, size_t bytes);
// Asks for large pages for the whole 2 MiB blocks inside a block of memory not yet written (a
// block that a library allocated for pixels).
void AdviseLargePages(void* p, size_t bytes);

// A vector allocator on AllocatePixels that leaves new elements unset: pixel buffers are written
// whole before they are read, so zeroing them first is a wasted pass over megabytes.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreePixels(p, n * sizeof(T)); }
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};
using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;
using PixelWords = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

// How straight-alpha pixels handed to ResamplePixels lie: RGBA bytes (textures made in code), or
// ARGB8888 words (decoded picture files), which pixman scales many times faster.
enum class PixelOrder { Rgba, Argb };

// Resamples straight-alpha pixels (rows from the top) to another size and writes ARGB8888 words
// with straight alpha into out (outWidth x outHeight words, rows outStride words apart).
// Shrinking halves the picture (each halving an exact 2 x 2 average) until it is less than twice
// the size asked for, then filters bilinearly; growing is bilinear. opaque: every alpha is 255,
// so the picture is scaled as it is, without a premultiplied copy.
void ResamplePixels(const std::uint8_t* pixels, PixelOrder order, int width, int height, int outWidth,
                    int outHeight, std::uint32_t* out, int outStride, bool opaque = false);
template <class Words>
void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight, Words& out) {
    out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
    ResamplePixels(rgba, PixelOrder::Rgba, width, height, outWidth, outHeight, out.data(), outWidth);
}

// Draws ARGB8888 pixels (width x height, rows from the top, straight alpha) through an affine map:
// out pixel (i, j) samples the picture at toPicture(i + 0.5, j + 0.5) bilinearly, transparent
// outside.
void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, PixelWords& out);

// True when every ARGB8888 word has full alpha.
bool AllOpaque(const std::uint32_t* argb, size_t count);
// True when every straight-alpha RGBA pixel (or ARGB8888 word, alpha at the same byte) has full alpha.
bool AllOpaqueRgba(const std::uint8_t* rgba, size_t pixels);

} // namespace Platform
