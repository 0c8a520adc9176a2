#include "platform/sdl/SdlBlender.h"

#include <SDL.h>
#include <algorithm>
#include <pixman.h>

namespace Platform::Sdl {

namespace {
// pixman's transforms work in 16.16 fixed point: scaled blits reach no further than this.
constexpr int MaxScaledCoordinate = 32767;
// Translucent pictures are blended this many rows at a time (the rows stay in the cache).
constexpr int BandRows = 32;

std::uint8_t Times(std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((x * y + 127) / 255);
}

// The part of dst inside the clip and the frame; false when there is none.
bool Cut(const SDL_Rect& dst, const SDL_Rect& clip, const SDL_Surface& frame, SDL_Rect& out) {
    long long x0 = std::max({static_cast<long long>(dst.x), static_cast<long long>(clip.x), 0LL});
    long long y0 = std::max({static_cast<long long>(dst.y), static_cast<long long>(clip.y), 0LL});
    long long x1 = std::min({static_cast<long long>(dst.x) + dst.w, static_cast<long long>(clip.x) + clip.w,
                             static_cast<long long>(frame.w)});
    long long y1 = std::min({static_cast<long long>(dst.y) + dst.h, static_cast<long long>(clip.y) + clip.h,
                             static_cast<long long>(frame.h)});
    if (x1 <= x0 || y1 <= y0) return false;
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return true;
}
} // namespace

Blender::Blender() {
    m_solid = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &m_solidPixel, 4);
    if (m_solid) pixman_image_set_repeat(m_solid, PIXMAN_REPEAT_NORMAL);
}

Blender::~Blender() {
    SetFrame(nullptr);
    for (View& v : m_views)
        if (v.image) pixman_image_unref(v.image);
    if (m_solid) pixman_image_unref(m_solid);
}

void Blender::SetFrame(SDL_Surface* frame) {
    if (m_frameImage) pixman_image_unref(m_frameImage);
    m_frameImage = nullptr;
    m_frame = nullptr;
    if (!frame || !m_solid || SDL_MUSTLOCK(frame) || !frame->pixels || frame->pitch % 4 != 0) return;
    pixman_format_code_t format;
    if (frame->format->format == SDL_PIXELFORMAT_RGB888)
        format = PIXMAN_x8r8g8b8;
    else if (frame->format->format == SDL_PIXELFORMAT_ARGB8888)
        format = PIXMAN_a8r8g8b8;
    else
        return;
    m_frameImage = pixman_image_create_bits(format, frame->w, frame->h,
                                            static_cast<std::uint32_t*>(frame->pixels), frame->pitch);
    if (m_frameImage) m_frame = frame;
}

pixman_image_t* Blender::ViewOf(const void* pixels, int width, int height, int stride, std::uint32_t format,
                                bool scaled) {
    ++m_uses;
    View* slot = &m_views[0];
    for (View& v : m_views) {
        if (v.image && v.pixels == pixels && v.width == width && v.height == height && v.stride == stride &&
            v.format == format && v.scaled == scaled) {
            v.lastUsed = m_uses;
            return v.image;
        }
        if (!v.image || v.lastUsed < slot->lastUsed) slot = &v;
    }
    // A view only names pixels: one left from pixels let go is never drawn, and is replaced here.
    if (slot->image) pixman_image_unref(slot->image);
    slot->image = pixman_image_create_bits(static_cast<pixman_format_code_t>(format), width, height,
                                           static_cast<std::uint32_t*>(const_cast<void*>(pixels)), stride);
    slot->pixels = pixels;
    slot->width = width;
    slot->height = height;
    slot->stride = stride;
    slot->format = format;
    slot->scaled = scaled;
    slot->lastUsed = m_uses;
    return slot->image;
}

void Blender::SetSolid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // pixman's colours are premultiplied.
    m_solidPixel = static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(Times(r, a)) << 16 |
                   static_cast<std::uint32_t>(Times(g, a)) << 8 | Times(b, a);
}

bool Blender::Fill(const SDL_Rect& dst, const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a) {
    if (!m_frame) return false;
    SDL_Rect to;
    if (!Cut(dst, clip, *m_frame, to)) return true;
    SetSolid(r, g, b, a);
    pixman_image_composite32(PIXMAN_OP_OVER, m_solid, nullptr, m_frameImage, 0, 0, 0, 0, to.x, to.y, to.w,
                             to.h);
    return true;
}

bool Blender::Copy(SDL_Texture* texture, Look look, const SDL_Rect& dst, const SDL_Rect& clip, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!m_frame || !texture) return false;
    bool white = r == 255 && g == 255 && b == 255;
    // A tinted picture (not a text) would need two passes: left to SDL.
    if (!white && look != Look::White) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || tw <= 0 || th <= 0)
        return false;
    bool scaled = dst.w != tw || dst.h != th;
    // SDL's own blend is as fast for a translucent picture drawn at its size without a fade.
    if (look == Look::Any && a == 255 && !scaled) return false;
    SDL_Rect to;
    if (!Cut(dst, clip, *m_frame, to)) return true;
    // Where the cut starts within dst: the texture's pixel there, or, scaled, the point mapped.
    int sx = to.x - dst.x, sy = to.y - dst.y;
    pixman_transform_t transform;
    if (scaled) {
        if (dst.w <= 0 || dst.h <= 0 || tw > MaxScaledCoordinate || th > MaxScaledCoordinate ||
            sx + to.w > MaxScaledCoordinate || sy + to.h > MaxScaledCoordinate)
            return false;
        // The steps SDL's scaled blit takes through the texture, sampled at the centres of dst's
        // pixels: the same texture pixels as SDL picks, wherever a clip cuts the blit.
        auto stepX = static_cast<pixman_fixed_t>((static_cast<long long>(tw) << 16) / dst.w);
        auto stepY = static_cast<pixman_fixed_t>((static_cast<long long>(th) << 16) / dst.h);
        if (stepX <= 0 || stepY <= 0) return false;
        pixman_transform_init_scale(&transform, stepX, stepY);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels) return false;
    auto view = [&](const void* p, int stride, pixman_format_code_t f) {
        pixman_image_t* image = ViewOf(p, tw, th, stride, f, scaled);
        if (image && scaled) pixman_image_set_transform(image, &transform);
        return image;
    };
    bool drawn = false;
    switch (look) {
    case Look::White:
        // A text: its colour through the texture's alpha.
        if (pixman_image_t* mask = view(pixels, pitch, PIXMAN_a8r8g8b8)) {
            SetSolid(r, g, b, a);
            pixman_image_composite32(PIXMAN_OP_OVER, m_solid, mask, m_frameImage, 0, 0, sx, sy, to.x, to.y,
                                     to.w, to.h);
            drawn = true;
        }
        break;
    case Look::Opaque:
        // Its own premultiplied form: copied, or straight through the fade (read without its
        // alpha where pixman is quicker so).
        if (pixman_image_t* src = view(pixels, pitch, scaled ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8)) {
            SetSolid(0, 0, 0, a);
            pixman_image_composite32(a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src,
                                     a == 255 ? nullptr : m_solid, m_frameImage, sx, sy, 0, 0, to.x, to.y,
                                     to.w, to.h);
            drawn = true;
        }
        break;
    case Look::Any: {
        // Straight alpha, which pixman does not read: the colours as if opaque, through the
        // texture's alpha times the fade, a band of rows at a time. A scaled blit is sampled into
        // the band at its drawn size first.
        int fw = m_frame->w, alphaStride = (fw + 3) & ~3;
        if (scaled) m_band.resize(static_cast<size_t>(fw) * BandRows);
        if (a != 255) m_bandAlpha.resize(static_cast<size_t>(alphaStride / 4) * BandRows);
        pixman_image_t* sampled = scaled ? view(pixels, pitch, PIXMAN_a8r8g8b8) : nullptr;
        const void* from = scaled ? static_cast<const void*>(m_band.data()) : pixels;
        int fromWidth = scaled ? fw : tw, fromHeight = scaled ? BandRows : th, fromStride = scaled ? fw * 4 : pitch;
        pixman_image_t* colours = ViewOf(from, fromWidth, fromHeight, fromStride, PIXMAN_x8r8g8b8, false);
        pixman_image_t* alphas = ViewOf(from, fromWidth, fromHeight, fromStride, PIXMAN_a8r8g8b8, false);
        pixman_image_t* faded =
            a != 255 ? ViewOf(m_bandAlpha.data(), fw, BandRows, alphaStride, PIXMAN_a8, false) : nullptr;
        if (!colours || !alphas || (scaled && !sampled) || (a != 255 && !faded)) break;
        SetSolid(0, 0, 0, a);
        for (int row = 0; row < to.h; row += BandRows) {
            int rows = std::min(BandRows, to.h - row);
            // Where the band's pixels are read from.
            int x = sx, y = sy + row;
            if (scaled) {
                pixman_image_composite32(PIXMAN_OP_SRC, sampled, nullptr, alphas, sx, sy + row, 0, 0, 0, 0, to.w,
                                         rows);
                x = y = 0;
            }
            pixman_image_t* mask = alphas;
            int mx = x, my = y;
            if (faded) {
                pixman_image_composite32(PIXMAN_OP_SRC, alphas, nullptr, faded, x, y, 0, 0, 0, 0, to.w, rows);
                pixman_image_composite32(PIXMAN_OP_IN, m_solid, nullptr, faded, 0, 0, 0, 0, 0, 0, to.w, rows);
                mask = faded;
                mx = my = 0;
            }
            pixman_image_composite32(PIXMAN_OP_OVER, colours, mask, m_frameImage, x, y, mx, my, to.x, to.y + row,
                                     to.w, rows);
        }
        drawn = true;
        break;
    }
    }
    SDL_UnlockTexture(texture);
    return drawn;
}

} // namespace Platform::Sdl
