#include "platform/sdl/SdlBlender.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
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

struct Blender::Placement {
    // Scaled or turned: through the transform, from the centres of the frame's pixels.
    bool transformed = false;
    pixman_transform_t transform{};
    // The first pixel of the cut: in the texture, or where the transform takes it from.
    int sx = 0, sy = 0;
    // Every pixel of the cut samples the texture (not so around a turned one's corners).
    bool covers = true;
};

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

bool Blender::Usable(SDL_Texture* texture, Look look, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     int& width, int& height) const {
    if (!m_frame || !texture) return false;
    // A tinted picture (not a text) would need two passes: left to SDL.
    if (!(r == 255 && g == 255 && b == 255) && look != Look::White) return false;
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(texture, &format, &access, &width, &height) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING && width > 0 &&
           height > 0;
}

bool Blender::Copy(SDL_Texture* texture, Look look, const SDL_Rect& dst, const SDL_Rect& clip, std::uint8_t r,
                   std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    int tw = 0, th = 0;
    if (!Usable(texture, look, r, g, b, tw, th)) return false;
    Placement p;
    p.transformed = dst.w != tw || dst.h != th;
    // SDL's own blend is as fast for a translucent picture drawn at its size without a fade.
    if (look == Look::Any && a == 255 && !p.transformed) return false;
    SDL_Rect to;
    if (!Cut(dst, clip, *m_frame, to)) return true;
    // Where the cut starts within dst: the texture's pixel there, or, scaled, the point mapped.
    p.sx = to.x - dst.x;
    p.sy = to.y - dst.y;
    if (p.transformed) {
        if (dst.w <= 0 || dst.h <= 0 || tw > MaxScaledCoordinate || th > MaxScaledCoordinate ||
            p.sx + to.w > MaxScaledCoordinate || p.sy + to.h > MaxScaledCoordinate)
            return false;
        // The steps SDL's scaled blit takes through the texture, sampled at the centres of dst's
        // pixels: the same texture pixels as SDL picks, wherever a clip cuts the blit.
        auto stepX = static_cast<pixman_fixed_t>((static_cast<long long>(tw) << 16) / dst.w);
        auto stepY = static_cast<pixman_fixed_t>((static_cast<long long>(th) << 16) / dst.h);
        if (stepX <= 0 || stepY <= 0) return false;
        pixman_transform_init_scale(&p.transform, stepX, stepY);
    }
    return Draw(texture, tw, th, look, p, to, r, g, b, a);
}

bool Blender::CopyTurned(SDL_Texture* texture, Look look, const SDL_FPoint corners[3], const SDL_Rect& bounds,
                         const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a) {
    int tw = 0, th = 0;
    if (!Usable(texture, look, r, g, b, tw, th)) return false;
    // The texture's axes on the frame, a texture pixel a step, and back from the frame.
    double ux = (corners[1].x - corners[0].x) / tw, uy = (corners[1].y - corners[0].y) / tw;
    double vx = (corners[2].x - corners[0].x) / th, vy = (corners[2].y - corners[0].y) / th;
    double det = ux * vy - vx * uy;
    if (!std::isfinite(det) || std::abs(det) < 1e-9) return false;
    double m[2][3] = {{vy / det, -vx / det, 0}, {-uy / det, ux / det, 0}};
    for (auto& row : m)
        row[2] = -(row[0] * corners[0].x + row[1] * corners[0].y);
    Placement p;
    p.transformed = true;
    p.covers = false;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            if (!std::isfinite(m[i][j]) || std::abs(m[i][j]) >= MaxScaledCoordinate) return false;
            p.transform.matrix[i][j] = pixman_double_to_fixed(m[i][j]);
        }
    p.transform.matrix[2][0] = p.transform.matrix[2][1] = 0;
    p.transform.matrix[2][2] = pixman_fixed_1;
    SDL_Rect to;
    if (!Cut(bounds, clip, *m_frame, to)) return true;
    if (to.x + to.w > MaxScaledCoordinate || to.y + to.h > MaxScaledCoordinate) return false;
    // The transform takes the frame's own pixels.
    p.sx = to.x;
    p.sy = to.y;
    return Draw(texture, tw, th, look, p, to, r, g, b, a);
}

bool Blender::Draw(SDL_Texture* texture, int tw, int th, Look look, const Placement& p, const SDL_Rect& to,
                   std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels) return false;
    auto view = [&](const void* px, int stride, pixman_format_code_t f) {
        pixman_image_t* image = ViewOf(px, tw, th, stride, f, p.transformed);
        if (image && p.transformed) pixman_image_set_transform(image, &p.transform);
        return image;
    };
    int sx = p.sx, sy = p.sy;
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
    case Look::Opaque: {
        // Its own premultiplied form: copied, or straight through the fade (read without its
        // alpha where pixman is quicker so, and where all it samples is the texture).
        bool copy = a == 255 && p.covers;
        if (pixman_image_t* src = view(pixels, pitch, p.transformed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8)) {
            SetSolid(0, 0, 0, a);
            pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, a == 255 ? nullptr : m_solid,
                                     m_frameImage, sx, sy, 0, 0, to.x, to.y, to.w, to.h);
            drawn = true;
        }
        break;
    }
    case Look::Any: {
        // Straight alpha, which pixman does not read: the colours as if opaque, through the
        // texture's alpha times the fade, a band of rows at a time. A scaled or turned blit is
        // sampled into the band at its drawn size first (nothing where it misses the texture).
        bool sample = p.transformed;
        int fw = m_frame->w, alphaStride = (fw + 3) & ~3;
        if (sample) m_band.resize(static_cast<size_t>(fw) * BandRows);
        if (a != 255) m_bandAlpha.resize(static_cast<size_t>(alphaStride / 4) * BandRows);
        pixman_image_t* sampled = sample ? view(pixels, pitch, PIXMAN_a8r8g8b8) : nullptr;
        const void* from = sample ? static_cast<const void*>(m_band.data()) : pixels;
        int fromWidth = sample ? fw : tw, fromHeight = sample ? BandRows : th,
            fromStride = sample ? fw * 4 : pitch;
        pixman_image_t* colours = ViewOf(from, fromWidth, fromHeight, fromStride, PIXMAN_x8r8g8b8, false);
        pixman_image_t* alphas = ViewOf(from, fromWidth, fromHeight, fromStride, PIXMAN_a8r8g8b8, false);
        pixman_image_t* faded =
            a != 255 ? ViewOf(m_bandAlpha.data(), fw, BandRows, alphaStride, PIXMAN_a8, false) : nullptr;
        if (!colours || !alphas || (sample && !sampled) || (a != 255 && !faded)) break;
        SetSolid(0, 0, 0, a);
        for (int row = 0; row < to.h; row += BandRows) {
            int rows = std::min(BandRows, to.h - row);
            // Where the band's pixels are read from.
            int x = sx, y = sy + row;
            if (sample) {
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
