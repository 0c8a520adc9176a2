/*
 * Allocates pixel buffers, resamples and transforms 32-bit pictures through pixman, and tests them
 * for full opacity. Filtering needs premultiplied alpha while callers hand over and get back
 * straight alpha, so ResamplePixels and TransformPixels convert on the way in, draw through
 * Composite and convert back in the output buffer. Bits passes sizes and pointers between these
 * steps without owning memory, so the buffer behind it must outlive each use. Opaque pictures skip
 * both conversions.
 */
#include "platform/Pixels.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <pixman.h>
#include <sys/mman.h>

namespace Platform {

namespace {
constexpr size_t LargePage = size_t(2) << 20;

// x * a / 255, rounded, for bytes.
inline std::uint32_t MulDiv255(std::uint32_t x, std::uint32_t a) {
    // Exact rounding without a division: 200 * 128 + 128 = 25728, then (25728 + 100) >> 8 = 100,
    // where 200 * 128 / 255 is 100.39.
    std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// 65536 * 255 / a, rounded: straight = premultiplied * Unpremul[a] >> 16.
constexpr std::array<std::uint32_t, 256> MakeUnpremul() {
    // Entry 0 stays 0, which avoids dividing by zero; Unpremultiply handles alpha 0 before it
    // looks anything up.
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a)
        t[a] = (255u * 65536u + a / 2) / a;
    return t;
}
constexpr std::array<std::uint32_t, 256> Unpremul = MakeUnpremul();

// Premultiplied ARGB8888 words (pixman's a8r8g8b8) to straight alpha, in place or into out.
void Unpremultiply(const std::uint32_t* in, size_t count, std::uint32_t* out) {
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i];
        std::uint32_t a = p >> 24;
        if (a == 255) {
            out[i] = p;
            continue;
        }
        if (a == 0) {
            out[i] = 0;
            continue;
        }
        // With alpha 128 the factor is 130560, so a stored 100 comes back as 199: a colour that
        // started as 200 may shift by one. The largest product, 255 * Unpremul[1], still fits 32
        // bits, and the clamp catches a channel greater than its alpha.
        std::uint32_t u = Unpremul[a];
        auto c = [u](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * u + 32768) >> 16); };
        out[i] = (a << 24) | (c((p >> 16) & 255) << 16) | (c((p >> 8) & 255) << 8) | c(p & 255);
    }
}

std::uint32_t PremultipliedArgb(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    return (a << 24) | (MulDiv255((p >> 16) & 255, a) << 16) | (MulDiv255((p >> 8) & 255, a) << 8) |
           MulDiv255(p & 255, a);
}

// A picture buffer as pixman reads or writes it; stride in bytes.
struct Bits {
    const void* pixels;
    pixman_format_code_t format;
    int width, height, stride;
};

// Premultiplied pixels of one size drawn through a pixman transform (destination to source, in
// pixels) into another, bilinearly; repeat says what lies outside the source.
void Composite(const Bits& src, const pixman_transform_t& transform, pixman_repeat_t repeat, const Bits& dst) {
    // The source is only read: the source operator never writes it.
    pixman_image_t* s = pixman_image_create_bits(src.format, src.width, src.height,
                                                 static_cast<std::uint32_t*>(const_cast<void*>(src.pixels)),
                                                 src.stride);
    pixman_image_t* d = pixman_image_create_bits(dst.format, dst.width, dst.height,
                                                 static_cast<std::uint32_t*>(const_cast<void*>(dst.pixels)),
                                                 dst.stride);
    if (s && d) {
        pixman_image_set_transform(s, &transform);
        pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(s, repeat);
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, dst.width, dst.height);
    }
    // Releases only pixman's image objects; the pixels stay with the caller.
    if (s) pixman_image_unref(s);
    if (d) pixman_image_unref(d);
}

// sx, sy: source pixels per destination pixel.
void Scale(const Bits& src, double sx, double sy, const Bits& dst) {
    // Bilinear samples near the border reach past the outermost pixel centres: growing 2 pixels to
    // 4 puts the first sample at 0.25, left of the centre at 0.5. PAD repeats the edge pixel
    // there, so borders do not fade and opaque pictures stay opaque.
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    Composite(src, t, PIXMAN_REPEAT_PAD, dst);
}

Bits Words(PixelWords& words, int width, int height) {
    // The view holds a bare pointer, so resizing words afterwards invalidates it.
    return {words.data(), PIXMAN_a8r8g8b8, width, height, width * 4};
}
} // namespace

void* AllocatePixels(size_t bytes) {
    if (bytes < LargePage) return ::operator new(bytes);
    // aligned_alloc wants a size that is a multiple of the alignment: 5 MiB becomes 6 MiB.
    size_t rounded = (bytes + LargePage - 1) / LargePage * LargePage;
    void* p = std::aligned_alloc(LargePage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

// bytes must be the count given to AllocatePixels, since it alone decides which heap the block
// goes back to.
void FreePixels(void* p, size_t bytes) {
    if (bytes < LargePage)
        ::operator delete(p);
    else
        std::free(p);
}

void AdviseLargePages(void* p, size_t bytes) {
    // Rounds the start up and the end down, so memory sharing a large page with the block's
    // neighbours is left alone. A 5 MiB block starting 1 MiB past a boundary gets the 4 MiB in its
    // middle advised.
    auto begin = (reinterpret_cast<std::uintptr_t>(p) + LargePage - 1) / LargePage * LargePage;
    auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) / LargePage * LargePage;
    // Without the comparison, a block holding no whole large page could make the unsigned length
    // wrap.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void ResamplePixels(const std::uint8_t* pixels, PixelOrder order, int width, int height, int outWidth,
                    int outHeight, std::uint32_t* out, int outStride, bool opaque) {
    bool argb = order == PixelOrder::Argb;
    auto word = [argb, pixels](size_t i) {
        const std::uint8_t* p = pixels + i * 4;
        if (argb) return *reinterpret_cast<const std::uint32_t*>(p);
        return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    if (width == outWidth && height == outHeight) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = out + static_cast<size_t>(y) * outStride;
            for (int x = 0; x < width; ++x) {
                std::uint32_t v = word(static_cast<size_t>(y) * width + x);
                // Drops colour hidden under alpha 0, matching what Unpremultiply gives on the
                // scaling path.
                row[x] = (v >> 24) == 0 ? 0 : v;
            }
        }
        return;
    }
    // An opaque picture is its own premultiplied form: read in place.
    Bits level{pixels, argb ? PIXMAN_a8r8g8b8 : PIXMAN_a8b8g8r8, width, height, width * 4};
    // Lives outside the branch because level points into it until the first halving is done.
    PixelWords premultiplied;
    if (!opaque) {
        premultiplied.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (size_t i = 0; i < premultiplied.size(); ++i)
            premultiplied[i] = PremultipliedArgb(word(i));
        level = Words(premultiplied, width, height);
    }
    // Halvings: bilinear samples at the corners between four pixels are their exact average.
    PixelWords halves[2];
    // Two buffers take turns: level reads one while the other is resized and written.
    int next = 0;
    // Each axis halves by itself and never falls below its target. 1000 x 300 to 200 x 200 goes
    // through 500 x 300 and 250 x 300, leaving ratios of 1.25 and 1.5 for the last step.
    while (level.width >= 2 * outWidth || level.height >= 2 * outHeight) {
        int hw = level.width >= 2 * outWidth ? level.width / 2 : level.width;
        int hh = level.height >= 2 * outHeight ? level.height / 2 : level.height;
        halves[next].resize(static_cast<size_t>(hw) * static_cast<size_t>(hh));
        Bits half = Words(halves[next], hw, hh);
        Scale(level, hw == level.width ? 1.0 : 2.0, hh == level.height ? 1.0 : 2.0, half);
        level = half;
        next ^= 1;
        // Frees the full-size copy early, possible only now that level points at the halved
        // picture.
        PixelWords().swap(premultiplied);
    }
    Bits dst{out, PIXMAN_a8r8g8b8, outWidth, outHeight, outStride * 4};
    if (level.width != outWidth || level.height != outHeight) {
        Scale(level, static_cast<double>(level.width) / outWidth, static_cast<double>(level.height) / outHeight,
              dst);
    } else {
        // Equal sizes returned at the top, so at least one halving has run and level already holds
        // packed ARGB words, whatever the input order. Rows are copied singly because outStride
        // may exceed outWidth.
        for (int y = 0; y < outHeight; ++y)
            std::copy_n(static_cast<const std::uint32_t*>(level.pixels) + static_cast<size_t>(y) * outWidth,
                        outWidth, out + static_cast<size_t>(y) * outStride);
    }
    if (!opaque)
        for (int y = 0; y < outHeight; ++y) {
            std::uint32_t* row = out + static_cast<size_t>(y) * outStride;
            Unpremultiply(row, static_cast<size_t>(outWidth), row);
        }
}

void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, PixelWords& out) {
    size_t count = static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight);
    // The source operator writes every pixel, transparent outside the picture.
    out.resize(count);
    PixelWords src(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = PremultipliedArgb(argb[i]);
    // Affine maps (x, y) to (a x + c y + tx, b x + d y + ty).
    pixman_transform_t t = {{{pixman_double_to_fixed(toPicture.a), pixman_double_to_fixed(toPicture.c),
                              pixman_double_to_fixed(toPicture.tx)},
                             {pixman_double_to_fixed(toPicture.b), pixman_double_to_fixed(toPicture.d),
                              pixman_double_to_fixed(toPicture.ty)},
                             {0, 0, pixman_fixed_1}}};
    // NONE makes everything outside the picture transparent, so its edges blend into zero.
    Composite(Words(src, width, height), t, PIXMAN_REPEAT_NONE, Words(out, outWidth, outHeight));
    Unpremultiply(out.data(), count, out.data());
}

bool AllOpaque(const std::uint32_t* argb, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if ((argb[i] >> 24) != 255) return false;
    // An empty buffer counts as opaque.
    return true;
}

bool AllOpaqueRgba(const std::uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

} // namespace Platform
