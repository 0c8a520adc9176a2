/*
 * Draws a runtime's objects with an SDL renderer. Draw clears the frame and walks each top object
 * depth first; DrawObject hands opacity and clip down the tree, and DrawImage and DrawText turn a
 * component into a cached texture and four corners for DrawQuad. Scene coordinates have y up and
 * SDL has y down, so y is flipped where clips and quads are made. The clip last given to SDL is
 * remembered in m_clipSet and m_currentClip, and must be reset whenever the renderer's own clip is
 * changed elsewhere.
 */
#include "platform/sdl/SdlDrawer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace Platform::Sdl {

namespace {
// The texture cache is swept every SweepEvery frames.
constexpr unsigned SweepEvery = 60;
constexpr int MaxTextureSide = TextureCache::MaxTextureSide;
constexpr int MaxFontPixels = 400;

// Rounds before clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and so 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

Drawer::Drawer(SDL_Renderer* renderer, std::string fontsDir)
    : m_renderer(renderer), m_cache(renderer, std::move(fontsDir)) {
    m_tops.reserve(32);
}

// The remembered clip described the old renderer; forgetting it makes the next SetClip reach the
// new one.
void Drawer::SetRenderer(SDL_Renderer* renderer) {
    m_cache.SetRenderer(renderer);
    m_renderer = renderer;
    m_clipSet = false;
}

// A clip that covers the whole screen is expressed as no clip at all, and an unchanged clip is not
// sent to SDL again. Most objects share their parent's clip, so this saves many calls.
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

void Drawer::Draw(Runtime& runtime, bool exact) {
    m_stats = {};
    m_exact = exact;
    // The cache's clock moves with the game's frames, and at least one step a draw.
    long long frame = runtime.FrameCount();
    // From frame 117 to frame 120 the clock moves by 3; a second draw of the same frame moves it
    // by 1.
    m_drawCount += static_cast<unsigned>(std::max(1LL, frame - m_lastFrame));
    m_lastFrame = frame;
    m_cache.SetFrame(m_drawCount);
    m_cache.ResetBuilds();
    // Swept before drawing, so that what an earlier frame left is let go before this one's
    // pictures are made (headless runs draw only now and then).
    if (m_drawCount - m_lastSweep >= SweepEvery) {
        m_cache.Sweep();
        m_lastSweep = m_drawCount;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_height = h;
    m_screen = {0, 0, w, h};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Starts each draw from a known state, with no clip in SDL and none remembered. This also lets
    // the clear below cover the whole frame.
    m_clipSet = false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Byte(m_clear.r), Byte(m_clear.g), Byte(m_clear.b), 255);
    SDL_RenderClear(m_renderer);
    TopObjectsInDrawOrder(runtime, m_tops);
    for (SceneObject* top : m_tops)
        DrawObject(*top, 1.0f, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipSet = false;
    const TextureCache::Builds& builds = m_cache.BuildsSoFar();
    m_stats.pictureBuilds = builds.pictures;
    m_stats.textBuilds = builds.texts;
    m_stats.turnedBuilds = builds.turned;
}

// Opacity and clip are passed by value, so what one object changes reaches its own children but
// not its siblings. An object is drawn before its children, which therefore cover it.
void Drawer::DrawObject(SceneObject& obj, float parentAlpha, Clip clip) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    float alpha = parentAlpha;
    const Mask* mask = nullptr;
    // Groups and the mask are gathered before anything is drawn, so their place among the object's
    // scripts does not matter to its images and texts. With a parent at 0.5, a group at 0.5 gives
    // 0.25, or 0.5 when it ignores its parents. The first enabled mask counts.
    for (size_t i = 0; i < obj.ScriptCount(); ++i) {
        Script* s = obj.ScriptAt(i);
        if (!s->Enabled()) continue;
        if (auto* g = dynamic_cast<FadeGroup*>(s))
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        else if (auto* m = dynamic_cast<Mask*>(s); m && !mask)
            mask = m;
    }
    Affine world = obj.Rect().WorldMatrix();
    // An invisible object still has its children visited, because a group below it may ignore the
    // parent's opacity and be seen.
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
        // The clip is a rectangle along the screen's axes, so a turned mask clips to the box
        // around its four corners, not to its turned shape.
        float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
        for (auto& p : c) {
            minx = std::min(minx, p.x);
            maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y);
            maxy = std::max(maxy, p.y);
        }
        if (!std::isfinite(minx + maxx + miny + maxy)) return;
        // Turns the box upside down for SDL: on a screen 720 high, a mask from y 100 to 300
        // becomes rows 420 to 620.
        Clip m{static_cast<int>(std::lround(std::max(minx, -1e6f))),
               static_cast<int>(std::lround(std::max(m_height - maxy, -1e6f))),
               static_cast<int>(std::lround(std::min(maxx, 1e6f))),
               static_cast<int>(std::lround(std::min(m_height - miny, 1e6f)))};
        // Intersecting with the clip from above means a nested mask can only narrow the area. Once
        // it is empty, no child needs a visit.
        clip = {std::max(clip.x0, m.x0), std::max(clip.y0, m.y0), std::min(clip.x1, m.x1),
                std::min(clip.y1, m.y1)};
        if (clip.Empty()) return;
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        DrawObject(*obj.Child(i), alpha, clip);
}

// Compares the box around the corners with the clip, with y flipped. A box that only touches the
// clip's edge is kept, and one whose bounds are not finite is dropped. Each drop is counted in the
// stats.
bool Drawer::Culled(const Vec2 corners[4], const Clip& clip) {
    float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, corners[i].x);
        maxx = std::max(maxx, corners[i].x);
        miny = std::min(miny, corners[i].y);
        maxy = std::max(maxy, corners[i].y);
    }
    if (std::isfinite(minx + maxx + miny + maxy) && maxx >= clip.x0 && minx <= clip.x1 &&
        m_height - miny >= clip.y0 && m_height - maxy <= clip.y1)
        return false;
    ++m_stats.culled;
    return true;
}

void Drawer::DrawQuad(SDL_Texture* texture, bool opaque, const Vec2 corners[4], Color color,
                      const Clip& clip) {
    // corners: lower-left, upper-left, upper-right, lower-right in screen pixels (y up).
    if (Culled(corners, clip)) return;
    float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, corners[i].x);
        maxx = std::max(maxx, corners[i].x);
        miny = std::min(miny, corners[i].y);
        maxy = std::max(maxy, corners[i].y);
    }
    SetClip(clip);
    std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    // Blending is skipped only when both the picture and the tint are fully opaque, as the result
    // is then a plain copy.
    SDL_BlendMode mode = (opaque && a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Upright quads only: the last two conditions send mirrored ones down the geometry path, since
    // a plain copy would lose the mirroring.
    bool axisAligned = std::abs(corners[0].x - corners[1].x) < 1e-3f &&
                       std::abs(corners[1].y - corners[2].y) < 1e-3f && corners[2].x > corners[1].x &&
                       corners[1].y > corners[0].y;
    if (axisAligned) {
        // Edges are rounded, not sizes, so neighbours that share an edge meet without a gap: 10.4
        // to 20.6 covers 10 to 21, and the next quad starts at 21.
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
    // In the order of the corners, lower-left first. Its v is 1 because a texture's rows run
    // downwards.
    static const float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 0, 1};
    SDL_Vertex vert[4];
    for (int i = 0; i < 4; ++i) {
        vert[i].position = {corners[i].x, static_cast<float>(m_height) - corners[i].y};
        vert[i].color = {r, g, b, a};
        vert[i].tex_coord = {u[i], v[i]};
    }
    // Two triangles that share the diagonal from lower-left to upper-right.
    static const int index[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
        // The tint travels in the vertex colours here, so the texture's own modulation, perhaps
        // left by an earlier upright draw, goes back to neutral.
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
    // Below half a step the opacity would round to 0 in Byte, so nothing would show.
    if (color.a * 255.0f < 0.5f) return;
    Platform::Rect r = image.Rect().LocalRect();
    const Sprite* sprite = image.GetSprite();
    if (sprite && image.PreserveAspect() && sprite->Width() > 0 && sprite->Height() > 0 && r.width > 0 &&
        r.height > 0) {
        // The smaller ratio makes the whole sprite fit, and the pivot shares out the space left
        // over. A 50 by 50 sprite in a 200 by 100 rectangle gets s = 2 and becomes 100 by 100; a
        // pivot of 0.5 moves it 50 to the right.
        float s = std::min(r.width / sprite->Width(), r.height / sprite->Height());
        float w = sprite->Width() * s, h = sprite->Height() * s;
        Vec2 pivot = image.Rect().Pivot();
        r = {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
    }
    Vec2 c[4] = {world.Apply({r.x, r.y}), world.Apply({r.x, r.y + r.height}),
                 world.Apply({r.x + r.width, r.y + r.height}), world.Apply({r.x + r.width, r.y})};
    if (!Finite(c[0]) || !Finite(c[2])) return;

    // Pictures off the screen or outside their mask are neither made nor drawn.
    if (Culled(c, clip)) return;
    TextureCache::Source* src = sprite ? m_cache.SourceFor(*sprite) : nullptr;
    // An image without a sprite, or whose sprite has no pixels, is a plain rectangle in its
    // colour.
    if (!src || !src->hasPixels) {
        ++m_stats.rects;
        DrawQuad(nullptr, false, c, color, clip);
        return;
    }
    // The texture has the size the picture covers on the screen.
    float sx = std::sqrt(world.a * world.a + world.b * world.b) * r.width;
    // The length of each transformed axis is its scale, whatever the turn: with a = 0 and b = 2, a
    // width of 50 still covers 100 pixels.
    float sy = std::sqrt(world.c * world.c + world.d * world.d) * r.height;
    bool axisAligned = std::abs(world.b) < 1e-6f && std::abs(world.c) < 1e-6f && world.a > 0 && world.d > 0;
    int w, h;
    if (axisAligned) {
        // Takes the difference of rounded edges, as DrawQuad does, so the texture normally matches
        // its target pixel for pixel. Rounding the plain width could be one pixel off.
        w = static_cast<int>(std::lround(c[2].x) - std::lround(c[0].x));
        h = static_cast<int>(std::lround(c[2].y) - std::lround(c[0].y));
    } else {
        w = static_cast<int>(std::lround(sx));
        h = static_cast<int>(std::lround(sy));
        if (w <= 0 || h <= 0) return;
        // Turned pictures are drawn into a texture of their bounding box once, then blitted; while
        // they keep turning or growing, the upright picture is drawn turned instead.
        bool moving = !m_exact && m_cache.Changing(image, w, h, world);
        // An exact draw never counts as moving, so a screenshot gets the picture made for its
        // final size and angle.
        if (moving) {
            if (TextureCache::Picture* pic = m_cache.LevelFor(*sprite, *src, w, h)) {
                ++m_stats.images;
                DrawQuad(pic->texture.get(), false, c, color, clip);
            }
            return;
        }
        if (TextureCache::Turned* t =
                m_cache.TurnedFor(image, *sprite, *src, world, r,
                                  {static_cast<float>(m_screen.x1), static_cast<float>(m_screen.y1)})) {
            // The texture already contains the turn, so it is placed as an upright box on whole
            // pixels, offset from the rounded pivot. With the pivot at 100.4, 200.3, left -20, top
            // 30 and height 60, the box starts at x 80 and spans y 170 to 230. Without such a
            // texture, the code below draws the upright picture turned.
            Vec2 pivot = world.Translation();
            float x = static_cast<float>(std::lround(pivot.x) + t->left);
            float y = static_cast<float>(std::lround(pivot.y) + t->top);
            Vec2 box[4] = {{x, y - t->height}, {x, y}, {x + t->width, y}, {x + t->width, y - t->height}};
            ++m_stats.images;
            DrawQuad(t->texture.get(), t->opaque, box, color, clip);
            return;
        }
    }
    if (w <= 0 || h <= 0) return;
    // Very large pictures are drawn scaled from the sprite's own size instead.
    long long area = static_cast<long long>(m_screen.x1) * m_screen.y1;
    // The limit is four times the screen's area. At 1280 by 720 that is 3686400 pixels, so a
    // picture of 3000 by 1500 is over it. The corners stay as they are, so DrawQuad does the
    // scaling.
    if (w > MaxTextureSide || h > MaxTextureSide || static_cast<long long>(w) * h > 4 * std::max(area, 1LL)) {
        w = src->width;
        h = src->height;
    }
    // A picture whose size is changing is drawn scaled from a level near its size, and made at
    // its own size once the size holds for a frame.
    bool moving = axisAligned && !m_exact && m_cache.Changing(image, w, h, world);
    TextureCache::Picture* pic =
        moving ? m_cache.LevelFor(*sprite, *src, w, h) : m_cache.PictureFor(*sprite, *src, w, h);
    if (!pic) return;
    ++m_stats.images;
    DrawQuad(pic->texture.get(), pic->opaque, c, color, clip);
}

// Text is rendered at its size on the screen and then placed, rather than scaled up from its local
// size. The block's size comes from the cache, so alignment can only be worked out after TextFor.
void Drawer::DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip) {
    if (text.GetText().empty()) return;
    Color color = text.GetColor();
    color.a *= alpha;
    if (color.a * 255.0f < 0.5f) return;
    float scaleX = std::sqrt(world.a * world.a + world.b * world.b);
    float scaleY = std::sqrt(world.c * world.c + world.d * world.d);
    // Written as a negation so that a scale that is not a number is refused along with zero.
    if (!(scaleX > 0) || !(scaleY > 0)) return;
    // The vertical scale sets the font size: 24 at a scale of 1.5 gives 36 pixels. The horizontal
    // scale only affects the wrap width below.
    int px = static_cast<int>(std::lround(text.FontSize() * scaleY));
    if (px < 1) return;
    px = std::min(px, MaxFontPixels);
    Platform::Rect r = text.Rect().LocalRect();
    int wrap = std::max(0, static_cast<int>(std::lround(r.width * scaleX)));
    TextureCache::TextEntry* e = m_cache.TextFor(text, px, wrap);
    if (!e) return;
    // The rendered block in local units, placed in the rectangle by the alignment.
    float bw = e->width / scaleX, bh = e->height / scaleY;
    int a = static_cast<int>(text.Alignment());
    // The alignment counts in rows of three, left to right and top to bottom: 5 gives column 2 and
    // row 1, which is right and middle. Row 0 adds the spare height because y points up.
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
        // Turned, mirrored or skewed text passes its block through the full transform, and
        // DrawQuad draws it as triangles.
        c[0] = world.Apply({x, y});
        c[1] = world.Apply({x, y + bh});
        c[2] = world.Apply({x + bw, y + bh});
        c[3] = world.Apply({x + bw, y});
    }
    // Counted before DrawQuad, so a text that is culled there appears in both counts.
    ++m_stats.texts;
    DrawQuad(e->texture.get(), false, c, color, clip);
}

} // namespace Platform::Sdl
