#include "platform/sdl/SdlDrawer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace Platform::Sdl {

namespace {
// Textures not drawn for this many frames are let go; the sweep runs every SweepEvery frames.
constexpr unsigned KeepFrames = 120;
constexpr unsigned SweepEvery = 60;
constexpr int MaxTextureSide = 4096;
constexpr int MaxFontPixels = 400;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

struct Tap {
    int first;
    int count;
    size_t offset;
};

void Weights(int src, int dst, std::vector<Tap>& taps, std::vector<float>& w) {
    taps.resize(static_cast<size_t>(dst));
    w.clear();
    double scale = static_cast<double>(src) / dst;
    for (int x = 0; x < dst; ++x) {
        Tap& t = taps[static_cast<size_t>(x)];
        t.offset = w.size();
        if (scale > 1.0) {
            double a = x * scale, b = (x + 1) * scale;
            int i0 = static_cast<int>(std::floor(a));
            int i1 = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
            t.first = i0;
            t.count = i1 - i0 + 1;
            for (int i = i0; i <= i1; ++i)
                w.push_back(
                    static_cast<float>((std::min(b, i + 1.0) - std::max(a, static_cast<double>(i))) / scale));
        } else {
            double c = (x + 0.5) * scale - 0.5;
            int i0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - i0);
            int a = std::clamp(i0, 0, src - 1), b = std::clamp(i0 + 1, 0, src - 1);
            if (a == b) {
                t.first = a;
                t.count = 1;
                w.push_back(1.0f);
            } else {
                t.first = a;
                t.count = 2;
                w.push_back(1.0f - f);
                w.push_back(f);
            }
        }
    }
}

std::uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
} // namespace

void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out, std::vector<float>& scratch) {
    out.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
    if (width == outWidth && height == outHeight) {
        for (size_t i = 0; i < out.size(); ++i) {
            const std::uint8_t* p = rgba + i * 4;
            out[i] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
        return;
    }
    std::vector<Tap> tx, ty;
    std::vector<float> wx, wy;
    Weights(width, outWidth, tx, wx);
    Weights(height, outHeight, ty, wy);
    // Horizontal pass into premultiplied floats: outWidth x height.
    scratch.assign(static_cast<size_t>(outWidth) * static_cast<size_t>(height) * 4, 0.0f);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        float* dst = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(outWidth) * 4;
        for (int x = 0; x < outWidth; ++x) {
            const Tap& t = tx[static_cast<size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const std::uint8_t* p = row + static_cast<size_t>(t.first + k) * 4;
                float w = wx[t.offset + static_cast<size_t>(k)];
                float pa = p[3] * w;
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
            }
            dst[x * 4 + 0] = r / 255.0f;
            dst[x * 4 + 1] = g / 255.0f;
            dst[x * 4 + 2] = b / 255.0f;
            dst[x * 4 + 3] = a;
        }
    }
    for (int y = 0; y < outHeight; ++y) {
        const Tap& t = ty[static_cast<size_t>(y)];
        for (int x = 0; x < outWidth; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const float* p = scratch.data() +
                                 (static_cast<size_t>(t.first + k) * static_cast<size_t>(outWidth) + x) * 4;
                float w = wy[t.offset + static_cast<size_t>(k)];
                r += p[0] * w;
                g += p[1] * w;
                b += p[2] * w;
                a += p[3] * w;
            }
            std::uint32_t v = 0;
            if (a > 0.5f) {
                float u = 255.0f / a;
                v = Pack(r * u, g * u, b * u, a);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) + x] = v;
        }
    }
}

void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, std::vector<std::uint32_t>& out) {
    out.assign(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight), 0);
    auto texel = [&](int x, int y, float* acc, float w) {
        if (x < 0 || y < 0 || x >= width || y >= height || w == 0) return;
        std::uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
        float a = static_cast<float>(p >> 24) * w;
        acc[0] += static_cast<float>((p >> 16) & 255) * a;
        acc[1] += static_cast<float>((p >> 8) & 255) * a;
        acc[2] += static_cast<float>(p & 255) * a;
        acc[3] += a;
    };
    for (int j = 0; j < outHeight; ++j) {
        for (int i = 0; i < outWidth; ++i) {
            Vec2 q = toPicture.Apply({i + 0.5f, j + 0.5f});
            float u = q.x - 0.5f, v = q.y - 0.5f;
            if (u < -1 || v < -1 || u > width || v > height) continue;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            float fx = u - x0, fy = v - y0;
            float acc[4] = {0, 0, 0, 0};
            texel(x0, y0, acc, (1 - fx) * (1 - fy));
            texel(x0 + 1, y0, acc, fx * (1 - fy));
            texel(x0, y0 + 1, acc, (1 - fx) * fy);
            texel(x0 + 1, y0 + 1, acc, fx * fy);
            if (acc[3] > 0.5f)
                out[static_cast<size_t>(j) * static_cast<size_t>(outWidth) + i] =
                    Pack(acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]);
        }
    }
}

Drawer::Drawer(SDL_Renderer* renderer, std::string fontsDir)
    : m_renderer(renderer), m_fontsDir(std::move(fontsDir)) {
    m_ttf = TTF_Init() == 0;
    if (!m_ttf) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
    m_tops.reserve(32);
}

Drawer::~Drawer() {
    DropAll();
    for (auto*& f : m_fonts)
        if (f) {
            TTF_CloseFont(f);
            f = nullptr;
        }
    if (m_ttf) TTF_Quit();
}

void Drawer::DropAll() {
    for (auto& [k, p] : m_pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    m_pictures.clear();
    for (auto& [k, t] : m_texts)
        if (t.texture) SDL_DestroyTexture(t.texture);
    m_texts.clear();
    for (auto& [k, t] : m_turned)
        if (t.texture) SDL_DestroyTexture(t.texture);
    m_turned.clear();
    m_clipSet = false;
}

void Drawer::SetRenderer(SDL_Renderer* renderer) {
    DropAll();
    m_renderer = renderer;
}

void Drawer::SetClip(const Clip& clip) {
    bool full =
        clip.x0 <= m_screen.x0 && clip.y0 <= m_screen.y0 && clip.x1 >= m_screen.x1 && clip.y1 >= m_screen.y1;
    if (full) {
        if (m_clipSet) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipSet = false;
        return;
    }
    if (m_clipSet && clip.x0 == m_currentClip.x0 && clip.y0 == m_currentClip.y0 &&
        clip.x1 == m_currentClip.x1 && clip.y1 == m_currentClip.y1)
        return;
    SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(m_renderer, &r);
    m_currentClip = clip;
    m_clipSet = true;
}

void Drawer::Draw(Runtime& runtime) {
    m_stats = {};
    ++m_drawCount;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_height = h;
    m_screen = {0, 0, w, h};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipSet = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Byte(m_clear.r), Byte(m_clear.g), Byte(m_clear.b), 255);
    SDL_RenderClear(m_renderer);
    TopObjectsInDrawOrder(runtime, m_tops);
    for (SceneObject* top : m_tops)
        DrawObject(*top, 1.0f, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipSet = false;
    if (m_drawCount % SweepEvery == 0) Sweep();
}

void Drawer::DrawObject(SceneObject& obj, float parentAlpha, Clip clip) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    float alpha = parentAlpha;
    const Mask* mask = nullptr;
    for (size_t i = 0; i < obj.ScriptCount(); ++i) {
        Script* s = obj.ScriptAt(i);
        if (!s->Enabled()) continue;
        if (auto* g = dynamic_cast<FadeGroup*>(s))
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        else if (auto* m = dynamic_cast<Mask*>(s); m && !mask)
            mask = m;
    }
    Affine world = obj.Rect().WorldMatrix();
    if (alpha > 0) {
        for (size_t i = 0; i < obj.ScriptCount(); ++i) {
            Script* s = obj.ScriptAt(i);
            if (!s->Enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(s)) {
                if (!mask || mask->ShowMaskGraphic()) DrawImage(*img, world, alpha, clip);
            } else if (auto* txt = dynamic_cast<Text*>(s)) {
                DrawText(*txt, world, alpha, clip);
            }
        }
    }
    if (obj.ChildCount() == 0) return;
    if (mask) {
        Vec2 c[4];
        obj.Rect().WorldCorners(c);
        float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
        for (auto& p : c) {
            minx = std::min(minx, p.x);
            maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y);
            maxy = std::max(maxy, p.y);
        }
        if (!std::isfinite(minx + maxx + miny + maxy)) return;
        Clip m{static_cast<int>(std::lround(std::max(minx, -1e6f))),
               static_cast<int>(std::lround(std::max(m_height - maxy, -1e6f))),
               static_cast<int>(std::lround(std::min(maxx, 1e6f))),
               static_cast<int>(std::lround(std::min(m_height - miny, 1e6f)))};
        clip = {std::max(clip.x0, m.x0), std::max(clip.y0, m.y0), std::min(clip.x1, m.x1),
                std::min(clip.y1, m.y1)};
        if (clip.Empty()) return;
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        DrawObject(*obj.Child(i), alpha, clip);
}

void Drawer::DrawQuad(SDL_Texture* texture, bool opaque, const Vec2 corners[4], Color color,
                      const Clip& clip) {
    // corners: lower-left, upper-left, upper-right, lower-right in screen pixels (y up).
    float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, corners[i].x);
        maxx = std::max(maxx, corners[i].x);
        miny = std::min(miny, corners[i].y);
        maxy = std::max(maxy, corners[i].y);
    }
    if (!std::isfinite(minx + maxx + miny + maxy) || maxx < clip.x0 || minx > clip.x1 ||
        m_height - miny < clip.y0 || m_height - maxy > clip.y1) {
        ++m_stats.culled;
        return;
    }
    SetClip(clip);
    std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    SDL_BlendMode mode = (opaque && a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    bool axisAligned = std::abs(corners[0].x - corners[1].x) < 1e-3f &&
                       std::abs(corners[1].y - corners[2].y) < 1e-3f && corners[2].x > corners[1].x &&
                       corners[1].y > corners[0].y;
    if (axisAligned) {
        int x0 = static_cast<int>(std::lround(minx)), x1 = static_cast<int>(std::lround(maxx));
        int y0 = static_cast<int>(std::lround(m_height - maxy)),
            y1 = static_cast<int>(std::lround(m_height - miny));
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureColorMod(texture, r, g, b);
            SDL_SetTextureAlphaMod(texture, a);
            SDL_RenderCopy(m_renderer, texture, nullptr, &dst);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
            SDL_RenderFillRect(m_renderer, &dst);
        }
        return;
    }
    static const float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 0, 1};
    SDL_Vertex vert[4];
    for (int i = 0; i < 4; ++i) {
        vert[i].position = {corners[i].x, static_cast<float>(m_height) - corners[i].y};
        vert[i].color = {r, g, b, a};
        vert[i].tex_coord = {u[i], v[i]};
    }
    static const int index[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(m_renderer, texture, vert, 4, index, 6);
}

void Drawer::DrawImage(const Image& image, const Affine& world, float alpha, const Clip& clip) {
    Color color = image.GetColor();
    color.a *= alpha;
    if (color.a * 255.0f < 0.5f) return;
    Platform::Rect r = image.Rect().LocalRect();
    const Sprite* sprite = image.GetSprite();
    if (sprite && image.PreserveAspect() && sprite->Width() > 0 && sprite->Height() > 0 && r.width > 0 &&
        r.height > 0) {
        float s = std::min(r.width / sprite->Width(), r.height / sprite->Height());
        float w = sprite->Width() * s, h = sprite->Height() * s;
        Vec2 pivot = image.Rect().Pivot();
        r = {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
    }
    Vec2 c[4] = {world.Apply({r.x, r.y}), world.Apply({r.x, r.y + r.height}),
                 world.Apply({r.x + r.width, r.y + r.height}), world.Apply({r.x + r.width, r.y})};
    if (!Finite(c[0]) || !Finite(c[2])) return;

    Source* src = sprite ? SourceFor(*sprite) : nullptr;
    if (!src || src->rgba.empty()) {
        ++m_stats.rects;
        DrawQuad(nullptr, false, c, color, clip);
        return;
    }
    // The texture has the size the picture covers on the screen.
    float sx = std::sqrt(world.a * world.a + world.b * world.b) * r.width;
    float sy = std::sqrt(world.c * world.c + world.d * world.d) * r.height;
    bool axisAligned = std::abs(world.b) < 1e-6f && std::abs(world.c) < 1e-6f && world.a > 0 && world.d > 0;
    int w, h;
    if (axisAligned) {
        w = static_cast<int>(std::lround(c[2].x) - std::lround(c[0].x));
        h = static_cast<int>(std::lround(c[2].y) - std::lround(c[0].y));
    } else {
        w = static_cast<int>(std::lround(sx));
        h = static_cast<int>(std::lround(sy));
        if (w <= 0 || h <= 0) return;
        // Turned pictures are drawn into a texture of their bounding box once, then blitted.
        if (Turned* t = TurnedFor(image, *sprite, *src, world, r)) {
            Vec2 pivot = world.Translation();
            float x = static_cast<float>(std::lround(pivot.x) + t->left);
            float y = static_cast<float>(std::lround(pivot.y) + t->top);
            Vec2 box[4] = {{x, y - t->height}, {x, y}, {x + t->width, y}, {x + t->width, y - t->height}};
            ++m_stats.images;
            DrawQuad(t->texture, t->opaque, box, color, clip);
            return;
        }
    }
    if (w <= 0 || h <= 0) return;
    // Very large pictures are drawn scaled from the sprite's own size instead.
    long long area = static_cast<long long>(m_screen.x1) * m_screen.y1;
    if (w > MaxTextureSide || h > MaxTextureSide || static_cast<long long>(w) * h > 4 * std::max(area, 1LL)) {
        w = src->width;
        h = src->height;
    }
    Picture* pic = PictureFor(*sprite, *src, w, h);
    if (!pic) return;
    ++m_stats.images;
    DrawQuad(pic->texture, pic->opaque, c, color, clip);
}

void Drawer::DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip) {
    if (text.GetText().empty()) return;
    Color color = text.GetColor();
    color.a *= alpha;
    if (color.a * 255.0f < 0.5f) return;
    float scaleX = std::sqrt(world.a * world.a + world.b * world.b);
    float scaleY = std::sqrt(world.c * world.c + world.d * world.d);
    if (!(scaleX > 0) || !(scaleY > 0)) return;
    int px = static_cast<int>(std::lround(text.FontSize() * scaleY));
    if (px < 1) return;
    px = std::min(px, MaxFontPixels);
    Platform::Rect r = text.Rect().LocalRect();
    int wrap = std::max(0, static_cast<int>(std::lround(r.width * scaleX)));
    TextEntry* e = TextFor(text, px, wrap);
    if (!e) return;
    // The rendered block in local units, placed in the rectangle by the alignment.
    float bw = e->width / scaleX, bh = e->height / scaleY;
    int a = static_cast<int>(text.Alignment());
    int col = a % 3, row = a / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - bw) / 2 : r.x + r.width - bw;
    float y = row == 0 ? r.y + r.height - bh : row == 1 ? r.y + (r.height - bh) / 2 : r.y;
    Vec2 c[4];
    bool axisAligned = std::abs(world.b) < 1e-6f && std::abs(world.c) < 1e-6f && world.a > 0 && world.d > 0;
    if (axisAligned) {
        // Whole pixels and the texture's exact size, so the blit is never scaled.
        Vec2 o = world.Apply({x, y});
        float ox = static_cast<float>(std::lround(o.x)), oy = static_cast<float>(std::lround(o.y));
        c[0] = {ox, oy};
        c[1] = {ox, oy + e->height};
        c[2] = {ox + e->width, oy + e->height};
        c[3] = {ox + e->width, oy};
    } else {
        c[0] = world.Apply({x, y});
        c[1] = world.Apply({x, y + bh});
        c[2] = world.Apply({x + bw, y + bh});
        c[3] = world.Apply({x + bw, y});
    }
    ++m_stats.texts;
    DrawQuad(e->texture, false, c, color, clip);
}

Drawer::Source* Drawer::SourceFor(const Sprite& sprite) {
    auto it = m_sources.find(&sprite);
    const void* pixels = sprite.GetTexture().get();
    int version = sprite.GetTexture() ? sprite.GetTexture()->version : 0;
    if (it != m_sources.end()) {
        Source& s = it->second;
        if (s.pixels == pixels && s.version == version && s.file == sprite.File()) {
            s.lastUsed = m_drawCount;
            return &s;
        }
    }
    Source& s = m_sources[&sprite];
    s.file = sprite.File();
    s.pixels = pixels;
    s.version = version;
    s.generation = m_nextGeneration++;
    s.lastUsed = m_drawCount;
    s.rgba.clear();
    s.width = s.height = 0;
    if (const auto& tex = sprite.GetTexture()) {
        if (tex->width > 0 && tex->height > 0 &&
            tex->rgba.size() >= static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4) {
            s.width = tex->width;
            s.height = tex->height;
            s.rgba.assign(tex->rgba.begin(), tex->rgba.begin() + static_cast<long>(s.width) * s.height * 4);
        }
    } else if (!sprite.File().empty()) {
        SDL_Surface* loaded = IMG_Load(sprite.File().c_str());
        SDL_Surface* conv = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (conv) {
            s.width = conv->w;
            s.height = conv->h;
            s.rgba.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
            SDL_LockSurface(conv);
            for (int y = 0; y < s.height; ++y)
                std::copy_n(
                    static_cast<const std::uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
                    static_cast<size_t>(s.width) * 4, s.rgba.data() + static_cast<size_t>(y) * s.width * 4);
            SDL_UnlockSurface(conv);
        } else {
            Log::Warning("cannot read the picture of sprite " + sprite.Path() + ": " + IMG_GetError());
        }
        if (conv) SDL_FreeSurface(conv);
        if (loaded) SDL_FreeSurface(loaded);
    }
    s.opaque = !s.rgba.empty();
    for (size_t i = 3; i < s.rgba.size() && s.opaque; i += 4)
        s.opaque = s.rgba[i] == 255;
    return &s;
}

Drawer::Picture* Drawer::PictureFor(const Sprite& sprite, Source& source, int width, int height) {
    PictureKey key{&sprite, source.generation, width, height};
    auto it = m_pictures.find(key);
    if (it != m_pictures.end()) {
        it->second.lastUsed = m_drawCount;
        return &it->second;
    }
    std::vector<std::uint32_t> pixels;
    ResamplePixels(source.rgba.data(), source.width, source.height, width, height, pixels, m_scratch);
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
    if (width != source.width || height != source.height || width > MaxTextureSide || height > MaxTextureSide)
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    bool opaque = source.opaque;
    if (opaque)
        for (std::uint32_t p : pixels)
            if ((p >> 24) != 255) {
                opaque = false;
                break;
            }
    ++m_stats.pictureBuilds;
    return &(m_pictures[key] = Picture{t, opaque, m_drawCount});
}

Drawer::Turned* Drawer::TurnedFor(const Image& image, const Sprite& sprite, Source& source,
                                  const Affine& world, const Platform::Rect& r) {
    auto it = m_turned.find(&image);
    if (it != m_turned.end()) {
        Turned& t = it->second;
        if (t.sprite == &sprite && t.generation == source.generation && t.a == world.a && t.b == world.b &&
            t.c == world.c && t.d == world.d && t.rect == r) {
            t.lastUsed = m_drawCount;
            return t.texture ? &t : nullptr;
        }
    }
    Affine linear{world.a, world.b, world.c, world.d, 0, 0};
    float det = linear.a * linear.d - linear.b * linear.c;
    if (std::abs(det) < 1e-9f || r.width <= 0 || r.height <= 0) return nullptr;
    Vec2 q[4] = {linear.Apply({r.x, r.y}), linear.Apply({r.x, r.y + r.height}),
                 linear.Apply({r.x + r.width, r.y + r.height}), linear.Apply({r.x + r.width, r.y})};
    float minx = q[0].x, maxx = minx, miny = q[0].y, maxy = miny;
    for (auto& p : q) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    int left = static_cast<int>(std::floor(minx)), right = static_cast<int>(std::ceil(maxx));
    int bottom = static_cast<int>(std::floor(miny)), top = static_cast<int>(std::ceil(maxy));
    int tw = right - left, th = top - bottom;
    long long area = static_cast<long long>(m_screen.x1) * m_screen.y1;
    if (tw <= 0 || th <= 0 || tw > MaxTextureSide || th > MaxTextureSide ||
        static_cast<long long>(tw) * th > 4 * std::max(area, 1LL))
        return nullptr;

    // The picture at the size it covers, then turned: texture pixel (i, j) is the point
    // (left + i + 0.5, top - j - 0.5) from the pivot; back to local units, then to picture pixels.
    float sx = std::sqrt(world.a * world.a + world.b * world.b) * r.width;
    float sy = std::sqrt(world.c * world.c + world.d * world.d) * r.height;
    int pw = std::clamp(static_cast<int>(std::lround(sx)), 1, MaxTextureSide);
    int ph = std::clamp(static_cast<int>(std::lround(sy)), 1, MaxTextureSide);
    std::vector<std::uint32_t> picture;
    ResamplePixels(source.rgba.data(), source.width, source.height, pw, ph, picture, m_scratch);
    Affine texToPivot{1, 0, 0, -1, static_cast<float>(left), static_cast<float>(top)};
    Affine localToPicture{
        pw / r.width, 0, 0, -ph / r.height, -r.x * pw / r.width, (r.y + r.height) * ph / r.height};
    Affine toPicture = localToPicture * linear.Inverse() * texToPivot;
    TransformPixels(picture.data(), pw, ph, toPicture, tw, th, m_pixels);

    Turned& t = m_turned[&image];
    if (t.texture && (t.width != tw || t.height != th)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (!t.texture)
        t.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    t.sprite = &sprite;
    t.generation = source.generation;
    t.a = world.a;
    t.b = world.b;
    t.c = world.c;
    t.d = world.d;
    t.rect = r;
    t.left = left;
    t.top = top;
    t.width = tw;
    t.height = th;
    t.opaque = false;
    t.lastUsed = m_drawCount;
    if (!t.texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t.texture, nullptr, m_pixels.data(), tw * 4);
    ++m_stats.turnedBuilds;
    return &t;
}

TTF_Font* Drawer::Font(bool bold, int pixelSize) {
    int i = bold ? 1 : 0;
    if (!m_ttf || m_fontMissing[i]) return nullptr;
    if (!m_fonts[i]) {
        std::string file = m_fontsDir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        auto bytes = Files::ReadAllBytes(file);
        if (!bytes || bytes->empty()) {
            Log::Error("font not found: " + file);
            m_fontMissing[i] = true;
            return nullptr;
        }
        m_fontData[i] = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(m_fontData[i].data(), static_cast<int>(m_fontData[i].size()));
        m_fonts[i] = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!m_fonts[i]) {
            Log::Error("cannot read the font " + file + ": " + TTF_GetError());
            m_fontMissing[i] = true;
            return nullptr;
        }
        m_fontSizes[i] = pixelSize;
    }
    if (m_fontSizes[i] != pixelSize) {
        TTF_SetFontSize(m_fonts[i], pixelSize);
        m_fontSizes[i] = pixelSize;
    }
    return m_fonts[i];
}

Drawer::TextEntry* Drawer::TextFor(const Text& text, int pixelSize, int wrap) {
    auto it = m_texts.find(&text);
    if (it != m_texts.end()) {
        TextEntry& e = it->second;
        if (e.pixelSize == pixelSize && e.wrap == wrap && e.bold == text.Bold() &&
            e.align == text.Alignment() && e.text == text.GetText()) {
            e.lastUsed = m_drawCount;
            return e.texture ? &e : nullptr;
        }
    }
    TextEntry& e = m_texts[&text];
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {};
    e.text = text.GetText();
    e.pixelSize = pixelSize;
    e.wrap = wrap;
    e.bold = text.Bold();
    e.align = text.Alignment();
    e.lastUsed = m_drawCount;
    TTF_Font* font = Font(e.bold, pixelSize);
    if (!font) return nullptr;
    int col = static_cast<int>(e.align) % 3;
    TTF_SetFontWrappedAlign(font, col == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : col == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(wrap));
    if (!surf) return nullptr; // nothing drawable (only spaces, or a bad string)
    e.texture = SDL_CreateTextureFromSurface(m_renderer, surf);
    e.width = surf->w;
    e.height = surf->h;
    SDL_FreeSurface(surf);
    if (!e.texture) return nullptr;
    ++m_stats.textBuilds;
    return &e;
}

void Drawer::Sweep() {
    auto old = [this](unsigned lastUsed) { return lastUsed + KeepFrames < m_drawCount; };
    // Texture caches: an entry not drawn for KeepFrames frames gives its texture back.
    auto sweepTextures = [&old](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (old(it->second.lastUsed)) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweepTextures(m_pictures);
    sweepTextures(m_texts);
    sweepTextures(m_turned);
    for (auto it = m_sources.begin(); it != m_sources.end();)
        it = old(it->second.lastUsed) ? m_sources.erase(it) : std::next(it);
}

} // namespace Platform::Sdl
