#include "platform/sdl/SdlDrawer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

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
// Software frames blit a picture scaled many times slower than at its size, and have no limit of
// their own: a picture is made at its drawn size up to this side (within four screens of pixels).
constexpr int MaxSoftwareSide = 16384;
constexpr int MaxFontPixels = 400;

// Rounds before clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and so 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

Blender::Look LookOf(bool opaque) {
    return opaque ? Blender::Look::Opaque : Blender::Look::Any;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The world matrix of a rectangle with every scale of zero taken as one, as an object waiting to
// grow in will stand; scaledToNothing is set when there was one.
Affine RestWorld(const UiRect& rect, bool& scaledToNothing) {
    if (rect.DrivingCanvas()) return rect.LocalMatrix();
    Vec3 s = rect.LocalScale();
    Affine local = rect.LocalMatrix();
    if (s.x == 0 || s.y == 0) {
        scaledToNothing = true;
        local = Affine::Trs(rect.LocalPosition(), rect.RotationZ(), {s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y});
    }
    const SceneObject* parent = rect.Owner() ? rect.Owner()->Parent() : nullptr;
    return parent ? RestWorld(parent->Rect(), scaledToNothing) * local : local;
}

// At most this many changed regions a frame; more are joined.
constexpr size_t MaxChanges = 8;
// Changes over more of the screen than this draw the whole frame.
constexpr double MaxChangedShare = 0.75;

} // namespace

Drawer::Drawer(SDL_Renderer* renderer, SDL_Surface* frame, std::string fontsDir)
    : m_renderer(renderer), m_cache(renderer, std::move(fontsDir)) {
    m_tops.reserve(32);
    m_commands.reserve(512);
    m_last.reserve(512);
    m_lastByElement.reserve(512);
    m_lastSeen.reserve(512);
    m_changes.reserve(MaxChanges + 1);
    SetRenderer(renderer, frame);
}

void Drawer::SetRenderer(SDL_Renderer* renderer, SDL_Surface* frame) {
    // A scene being prepared is drawn as an unprepared one: its textures were for the old renderer.
    if (Preparing()) m_prepared.clear();
    m_toPrepare = nullptr;
    m_preparer.Stop();
    m_cache.SetRenderer(renderer);
    m_renderer = renderer;
    m_clipSet = false;
    m_valid = false;
    m_software = TextureCache::IsSoftware(renderer);
    m_maxPictureSide = m_software ? MaxSoftwareSide : MaxTextureSide;
    // Only the frame this software renderer draws into is blended into directly.
    int w = 0, h = 0;
    bool own = m_software && frame && SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w == frame->w &&
               h == frame->h;
    m_blender.SetFrame(own ? frame : nullptr);
}

void Drawer::SetKeepsFrame(bool keeps) {
    m_keepsFrame = keeps;
    m_valid = false;
}

void Drawer::SetClip(const Clip& clip) {
    bool full =
        clip.x0 <= m_screen.x0 && clip.y0 <= m_screen.y0 && clip.x1 >= m_screen.x1 && clip.y1 >= m_screen.y1;
    if (full) {
        if (m_clipSet) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipSet = false;
        return;
    }
    if (m_clipSet && clip == m_currentClip) return;
    SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(m_renderer, &r);
    m_currentClip = clip;
    m_clipSet = true;
}

void Drawer::Draw(Runtime& runtime, bool exact) {
    // A scene's pictures being prepared are finished first: the frame needs them and the cache.
    FinishPreparing();
    m_stats = {};
    m_exact = exact;
    // The cache's clock moves with the game's frames, and at least one step a draw.
    long long frame = runtime.FrameCount();
    m_drawCount += static_cast<unsigned>(std::max(1LL, frame - m_lastFrame));
    m_lastFrame = frame;
    m_cache.SetFrame(m_drawCount);
    m_cache.ResetBuilds();
    m_buildsSeen = 0;
    // Swept before drawing, so that what an earlier frame left is let go before this one's
    // pictures are made (headless runs draw only now and then).
    if (m_drawCount - m_lastSweep >= SweepEvery) {
        m_cache.Sweep();
        m_lastSweep = m_drawCount;
    }
    bool resized = MeasureScreen();
    const SceneInfo& scene = runtime.ActiveScene();
    bool newScene = scene.buildIndex != m_sceneIndex || scene.name != m_scene;
    if (newScene) {
        m_scene = scene.name;
        m_sceneIndex = scene.buildIndex;
    }

    TopObjectsInDrawOrder(runtime, m_tops);
    // A scene prepared as it loaded keeps what was made ahead for it, and what its start hid.
    if (newScene) {
        bool prepared = scene.name == m_prepared && scene.buildIndex == m_preparedIndex;
        DecodeTogether(!prepared, prepared ? &runtime.SceneRoot() : nullptr, false);
    }
    m_commands.clear();
    for (SceneObject* top : m_tops)
        DrawObject(*top, 1.0f, m_screen, false);

    bool keeps = m_keepsFrame && m_software;
    bool partial = keeps && m_valid && !resized && !newScene && FindChanges();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipSet = false;
    if (partial) {
        for (const Clip& area : m_changes) {
            DrawArea(area);
            m_stats.redrawnPixels += area.Area();
        }
        m_stats.regions = static_cast<int>(m_changes.size());
    } else {
        DrawArea(m_screen);
        m_stats.full = true;
        m_stats.regions = 1;
        m_stats.redrawnPixels = m_screen.Area();
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipSet = false;
    std::swap(m_commands, m_last);
    m_valid = keeps;
    const TextureCache::Builds& builds = m_cache.BuildsSoFar();
    m_stats.pictureBuilds = builds.pictures;
    m_stats.textBuilds = builds.texts;
    m_stats.turnedBuilds = builds.turned;
    // What the worker made for this frame's pictures and texts is drawn from the next one on.
    m_stats.takenIn = m_cache.TakeAside();
}

void Drawer::DecodeTogether(bool newScene, const SceneObject* ahead, bool makeAhead) {
    Collect(newScene, ahead, makeAhead);
    m_cache.EndCollect();
}

void Drawer::Collect(bool newScene, const SceneObject* ahead, bool makeAhead) {
    // A walk that only notes the picture files the frame needs, so that they are decoded together
    // on a few threads before the pictures are made; with ahead (the scene's root), what is
    // hidden or off the screen now is noted too, to be made ahead or, without makeAhead, to keep
    // what there is of it.
    Stats stats = m_stats;
    m_cache.BeginCollect(newScene, makeAhead);
    for (SceneObject* top : m_tops) {
        bool inScene = false;
        for (size_t i = 0; ahead && i < ahead->ChildCount() && !inScene; ++i)
            inScene = ahead->Child(i) == top;
        m_ahead = !ahead ? Spare::None : inScene ? Spare::Scene : Spare::Kept;
        DrawObject(*top, 1.0f, m_screen, false);
    }
    m_ahead = Spare::None;
    m_stats = stats;
}

bool Drawer::MeasureScreen() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    bool resized = w != m_screen.x1 || h != m_screen.y1;
    m_height = h;
    m_screen = {0, 0, w, h};
    return resized;
}

void Drawer::CollectScene(Runtime& runtime) {
    // What an earlier scene left to make is made first.
    m_preparer.Finish();
    // A step of the cache's clock of its own, so that the last scene's pictures are let go first.
    m_cache.SetFrame(++m_drawCount);
    MeasureScreen();
    TopObjectsInDrawOrder(runtime, m_tops);
    Collect(true, &runtime.SceneRoot(), true);
    m_prepared = runtime.ActiveScene().name;
    m_preparedIndex = runtime.ActiveScene().buildIndex;
}

void Drawer::Prepare(Runtime& runtime) {
    CollectScene(runtime);
    m_cache.EndCollect();
}

void Drawer::StartPreparing(Runtime& runtime, ScenePreparer::Clock::time_point now) {
    FinishPreparing();
    // Noted in the next frame: the scene stands as it loaded until its pictures are ready.
    m_toPrepare = &runtime;
    m_loadedAt = now;
}

bool Drawer::ContinuePreparing(ScenePreparer::Clock::time_point now) {
    if (!m_toPrepare) return m_preparer.Continue(now);
    // The first frame of the hold notes what the scene draws and makes room for it.
    Runtime& runtime = *std::exchange(m_toPrepare, nullptr);
    CollectScene(runtime);
    m_cache.PlanCollected();
    m_preparer.Start(m_loadedAt);
    return true;
}

void Drawer::FinishPreparing() {
    if (Runtime* runtime = std::exchange(m_toPrepare, nullptr)) Prepare(*runtime);
    m_preparer.Finish();
}

bool Drawer::Command::SameLook(const Command& o) const {
    if (kind != o.kind || blend != o.blend || r != o.r || g != o.g || b != o.b || a != o.a ||
        texture != o.texture || stamp != o.stamp || !(clip == o.clip))
        return false;
    if (kind != Kind::Geometry) return dst == o.dst;
    return std::equal(std::begin(corners), std::end(corners), std::begin(o.corners));
}

bool Drawer::Command::Covers(const Clip& area) const {
    return kind != Kind::Geometry && !blend && dst.Within(area) == area && clip.Within(area) == area;
}

bool Drawer::FindChanges() {
    m_changes.clear();
    m_lastByElement.clear();
    for (size_t j = 0; j < m_last.size(); ++j)
        m_lastByElement.emplace_back(m_last[j].element, static_cast<int>(j));
    auto byElement = [](const std::pair<const void*, int>& x, const std::pair<const void*, int>& y) {
        if (x.first != y.first) return std::less<const void*>()(x.first, y.first);
        return x.second < y.second;
    };
    std::sort(m_lastByElement.begin(), m_lastByElement.end(), byElement);
    m_lastSeen.assign(m_last.size(), 0);
    // A draw that is the same as before and still after the unchanged draws before it leaves its
    // pixels alone; any other is redrawn where it was and where it is. Elsewhere every pixel is
    // covered by the same draws in the same order as in the last frame.
    int inOrder = -1;
    for (const Command& c : m_commands) {
        auto it = std::lower_bound(m_lastByElement.begin(), m_lastByElement.end(),
                                   std::pair<const void*, int>(c.element, -1), byElement);
        while (it != m_lastByElement.end() && it->first == c.element && m_lastSeen[static_cast<size_t>(it->second)])
            ++it;
        if (it == m_lastByElement.end() || it->first != c.element) {
            AddChange(c.bounds);
            continue;
        }
        int j = it->second;
        m_lastSeen[static_cast<size_t>(j)] = 1;
        const Command& old = m_last[static_cast<size_t>(j)];
        if (j > inOrder && c.SameLook(old)) {
            inOrder = j;
            continue;
        }
        AddChange(old.bounds);
        AddChange(c.bounds);
    }
    for (size_t j = 0; j < m_last.size(); ++j)
        if (!m_lastSeen[j]) AddChange(m_last[j].bounds);
    // A scaled or turned draw cut by a region's edge samples its texture a little differently
    // than when drawn whole: a region it reaches into takes all of it.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : m_commands) {
            if (!c.scaled) continue;
            for (const Clip& area : m_changes)
                if (area.Overlaps(c.bounds) && !(area.Within(c.bounds) == c.bounds)) {
                    AddChange(c.bounds);
                    grown = true;
                    break;
                }
        }
    }
    long long area = 0;
    for (const Clip& c : m_changes)
        area += c.Area();
    return area <= m_screen.Area() * MaxChangedShare;
}

void Drawer::AddChange(Clip c) {
    c = c.Within(m_screen);
    if (c.Empty()) return;
    for (;;) {
        // Regions do not overlap: one that meets another becomes part of it.
        auto met = std::find_if(m_changes.begin(), m_changes.end(), [&](const Clip& o) { return o.Overlaps(c); });
        if (met == m_changes.end() && m_changes.size() >= MaxChanges) {
            // Too many: joined with the region it adds least to.
            met = std::min_element(m_changes.begin(), m_changes.end(), [&](const Clip& x, const Clip& y) {
                return x.Joined(c).Area() - x.Area() < y.Joined(c).Area() - y.Area();
            });
        }
        if (met == m_changes.end()) break;
        c = met->Joined(c);
        *met = m_changes.back();
        m_changes.pop_back();
    }
    m_changes.push_back(c);
}

void Drawer::DrawArea(const Clip& area) {
    // What lies under the last draw that covers the area without showing through is not drawn.
    size_t first = m_commands.size();
    while (first > 0 && !m_commands[first - 1].Covers(area))
        --first;
    if (first == 0) {
        SetClip(area);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, Byte(m_clear.r), Byte(m_clear.g), Byte(m_clear.b), 255);
        if (area == m_screen) {
            SDL_RenderClear(m_renderer);
        } else {
            SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
            SDL_RenderFillRect(m_renderer, &r);
        }
    } else {
        --first;
    }
    for (size_t i = first; i < m_commands.size(); ++i)
        if (m_commands[i].bounds.Overlaps(area)) Replay(m_commands[i], area);
}

void Drawer::Replay(const Command& c, const Clip& area) {
    Clip clip = c.clip.Within(area);
    if (clip.Empty()) return;
    SetClip(clip);
    SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // Drawn into the frame here (translucent fills, blits): what SDL has queued is drawn first.
    bool blended = (c.blend || c.kind != Command::Kind::Fill) && m_blender.Ready();
    SDL_Rect dst{c.dst.x0, c.dst.y0, c.dst.x1 - c.dst.x0, c.dst.y1 - c.dst.y0};
    SDL_Rect cut{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    if (blended) SDL_RenderFlush(m_renderer);
    switch (c.kind) {
    case Command::Kind::Copy: {
        if (blended && m_blender.Copy(c.texture, c.look, dst, cut, c.r, c.g, c.b, c.a)) return;
        SDL_SetTextureBlendMode(c.texture, mode);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopy(m_renderer, c.texture, nullptr, &dst);
        return;
    }
    case Command::Kind::Fill: {
        if (blended && m_blender.Fill(dst, cut, c.r, c.g, c.b, c.a)) return;
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, &dst);
        return;
    }
    case Command::Kind::Geometry: {
        // The texture's top-left, top-right and bottom-left corners.
        SDL_FPoint turned[3] = {
            {c.corners[2], c.corners[3]}, {c.corners[4], c.corners[5]}, {c.corners[0], c.corners[1]}};
        SDL_Rect bounds{c.bounds.x0, c.bounds.y0, c.bounds.x1 - c.bounds.x0, c.bounds.y1 - c.bounds.y0};
        if (blended && c.texture &&
            m_blender.CopyTurned(c.texture, c.look, turned, bounds, cut, c.r, c.g, c.b, c.a))
            return;
        static const float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 0, 1};
        static const int index[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex vert[4];
        for (int i = 0; i < 4; ++i) {
            vert[i].position = {c.corners[2 * i], c.corners[2 * i + 1]};
            vert[i].color = {c.r, c.g, c.b, c.a};
            vert[i].tex_coord = {u[i], v[i]};
        }
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, mode);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, mode);
        }
        SDL_RenderGeometry(m_renderer, c.texture, vert, 4, index, 6);
        return;
    }
    }
}

std::uintptr_t Drawer::Stamp(SDL_Texture* texture) {
    if (!texture) return 0;
    // The cache makes or refills a texture just before the quad that draws it.
    const TextureCache::Builds& b = m_cache.BuildsSoFar();
    int builds = b.pictures + b.texts + b.turned;
    bool refilled = builds != m_buildsSeen;
    m_buildsSeen = builds;
    auto stamp = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
    if (stamp == 0 || refilled) {
        stamp = m_nextStamp++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(stamp));
    }
    return stamp;
}

void Drawer::DrawObject(SceneObject& obj, float parentAlpha, Clip clip, bool spare) {
    if (obj.IsDestroyed()) return;
    // Preparing, hidden objects are walked as they will show.
    if (!obj.ActiveSelf()) {
        if (m_ahead == Spare::None) return;
        spare = true;
    }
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
    Affine world = m_ahead != Spare::None ? RestWorld(obj.Rect(), spare) : obj.Rect().WorldMatrix();
    if (m_ahead != Spare::None && !(alpha > 0)) {
        alpha = 1;
        spare = true;
    }
    if (alpha > 0) {
        for (size_t i = 0; i < obj.ScriptCount(); ++i) {
            Script* s = obj.ScriptAt(i);
            if (!s->Enabled()) continue;
            m_cache.SetSpare(spare ? m_ahead : Spare::None);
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
        if (clip.Empty() && m_ahead == Spare::None) return;
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        DrawObject(*obj.Child(i), alpha, clip, spare);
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

void Drawer::DrawQuad(const void* element, SDL_Texture* texture, Blender::Look look, const Vec2 corners[4],
                      Color color, const Clip& clip) {
    // corners: lower-left, upper-left, upper-right, lower-right in screen pixels (y up).
    if (Culled(corners, clip)) return;
    float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (int i = 1; i < 4; ++i) {
        minx = std::min(minx, corners[i].x);
        maxx = std::max(maxx, corners[i].x);
        miny = std::min(miny, corners[i].y);
        maxy = std::max(maxy, corners[i].y);
    }
    Command c;
    c.element = element;
    c.texture = texture;
    c.stamp = Stamp(texture);
    c.r = Byte(color.r);
    c.g = Byte(color.g);
    c.b = Byte(color.b);
    c.a = Byte(color.a);
    c.look = look;
    c.blend = texture ? !(look == Blender::Look::Opaque && c.a == 255) : c.a != 255;
    c.clip = clip;
    bool axisAligned = std::abs(corners[0].x - corners[1].x) < 1e-3f &&
                       std::abs(corners[1].y - corners[2].y) < 1e-3f && corners[2].x > corners[1].x &&
                       corners[1].y > corners[0].y;
    if (axisAligned) {
        int x0 = static_cast<int>(std::lround(minx)), x1 = static_cast<int>(std::lround(maxx));
        int y0 = static_cast<int>(std::lround(m_height - maxy)),
            y1 = static_cast<int>(std::lround(m_height - miny));
        if (x1 <= x0 || y1 <= y0) return;
        c.kind = texture ? Command::Kind::Copy : Command::Kind::Fill;
        c.dst = {x0, y0, x1, y1};
        int tw = 0, th = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        c.scaled = texture && (tw != x1 - x0 || th != y1 - y0);
        c.bounds = c.dst.Within(clip);
    } else {
        c.kind = Command::Kind::Geometry;
        c.scaled = true;
        for (int i = 0; i < 4; ++i) {
            c.corners[2 * i] = corners[i].x;
            c.corners[2 * i + 1] = static_cast<float>(m_height) - corners[i].y;
        }
        // A pixel beyond the corners, for the rasteriser's rounding.
        Clip box{static_cast<int>(std::floor(std::max(minx, -1e6f))) - 1,
                 static_cast<int>(std::floor(std::max(m_height - maxy, -1e6f))) - 1,
                 static_cast<int>(std::ceil(std::min(maxx, 1e6f))) + 1,
                 static_cast<int>(std::ceil(std::min(m_height - miny, 1e6f))) + 1};
        c.bounds = box.Within(clip);
    }
    c.bounds = c.bounds.Within(m_screen);
    if (c.bounds.Empty()) return;
    m_commands.push_back(c);
}

void Drawer::DrawImage(const Image& image, const Affine& world, float alpha, const Clip& clip) {
    Color color = image.GetColor();
    color.a *= alpha;
    if (color.a * 255.0f < 0.5f) {
        if (m_ahead == Spare::None) return;
        m_cache.SetSpare(m_ahead);
    }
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

    // Pictures off the screen or outside their mask are neither made nor drawn, but made ahead.
    if (Culled(c, clip)) {
        if (m_ahead == Spare::None) return;
        m_cache.SetSpare(m_ahead);
    }
    TextureCache::Source* src = sprite ? m_cache.SourceFor(*sprite) : nullptr;
    if (!src || !src->hasPixels) {
        ++m_stats.rects;
        DrawQuad(&image, nullptr, Blender::Look::Any, c, color, clip);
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
        // Turned pictures are drawn into a texture of their bounding box once, then blitted; while
        // they keep turning or growing, or as they appear, an upright picture is drawn turned instead.
        auto motion = m_exact ? TextureCache::Motion::Still : m_cache.MotionOf(image, w, h, world);
        Vec2 screen{static_cast<float>(m_screen.x1), static_cast<float>(m_screen.y1)};
        // Held at a turn it is not made at, it is drawn as a moving one until the worker has made it.
        if (motion == TextureCache::Motion::Still && !m_exact &&
            m_cache.TurningAside(image, *sprite, *src, world, r, screen))
            motion = TextureCache::Motion::Moving;
        if (motion != TextureCache::Motion::Still) {
            if (TextureCache::Picture* pic = m_cache.LevelFor(image, *sprite, *src, w, h, motion)) {
                ++m_stats.images;
                DrawQuad(&image, pic->texture.get(), Blender::Look::Any, c, color, clip);
                return;
            }
            if (motion == TextureCache::Motion::Moving) return;
        }
        if (TextureCache::Turned* t = m_cache.TurnedFor(image, *sprite, *src, world, r, screen)) {
            Vec2 pivot = world.Translation();
            float x = static_cast<float>(std::lround(pivot.x) + t->left);
            float y = static_cast<float>(std::lround(pivot.y) + t->top);
            Vec2 box[4] = {{x, y - t->height}, {x, y}, {x + t->width, y}, {x + t->width, y - t->height}};
            ++m_stats.images;
            DrawQuad(&image, t->texture.get(), LookOf(t->opaque), box, color, clip);
            return;
        }
    }
    if (w <= 0 || h <= 0) return;
    // Very large pictures are drawn scaled from the sprite's own size instead.
    long long area = static_cast<long long>(m_screen.x1) * m_screen.y1;
    if (w > m_maxPictureSide || h > m_maxPictureSide || static_cast<long long>(w) * h > 4 * std::max(area, 1LL)) {
        w = src->width;
        h = src->height;
    }
    // A picture whose size is changing, or appearing at another size than it was made at, is drawn
    // scaled from a picture near its size, and made at its own size on the worker once the size
    // holds (at once for a screenshot, or when there is none near).
    auto motion = !axisAligned || m_exact ? TextureCache::Motion::Still : m_cache.MotionOf(image, w, h, world);
    TextureCache::Picture* pic = nullptr;
    if (motion != TextureCache::Motion::Still) pic = m_cache.LevelFor(image, *sprite, *src, w, h, motion);
    else if (axisAligned && !m_exact) pic = m_cache.SettledFor(image, *sprite, *src, w, h);
    if (!pic && motion != TextureCache::Motion::Moving) pic = m_cache.PictureFor(*sprite, *src, w, h);
    if (!pic) return;
    ++m_stats.images;
    DrawQuad(&image, pic->texture.get(), LookOf(pic->opaque), c, color, clip);
}

void Drawer::DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip) {
    if (text.GetText().empty()) return;
    Color color = text.GetColor();
    color.a *= alpha;
    if (color.a * 255.0f < 0.5f) {
        if (m_ahead == Spare::None) return;
        m_cache.SetSpare(m_ahead);
    }
    float scaleX = std::sqrt(world.a * world.a + world.b * world.b);
    float scaleY = std::sqrt(world.c * world.c + world.d * world.d);
    if (!(scaleX > 0) || !(scaleY > 0)) return;
    int px = static_cast<int>(std::lround(text.FontSize() * scaleY));
    if (px < 1) return;
    px = std::min(px, MaxFontPixels);
    Platform::Rect r = text.Rect().LocalRect();
    int wrap = std::max(0, static_cast<int>(std::lround(r.width * scaleX)));
    TextureCache::TextEntry* e = m_cache.TextFor(text, px, wrap, {scaleX, scaleY}, m_exact);
    if (!e) return;
    // Rendered at another size (its size is changing), the texture is drawn scaled over the block
    // it covered.
    bool scaled = e->pixelSize != px || e->wrap != wrap;
    if (scaled) {
        scaleX = e->scale.x;
        scaleY = e->scale.y;
    }
    // The rendered block in local units, placed in the rectangle by the alignment.
    float bw = e->width / scaleX, bh = e->height / scaleY;
    int a = static_cast<int>(text.Alignment());
    int col = a % 3, row = a / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - bw) / 2 : r.x + r.width - bw;
    float y = row == 0 ? r.y + r.height - bh : row == 1 ? r.y + (r.height - bh) / 2 : r.y;
    Vec2 c[4];
    bool axisAligned = std::abs(world.b) < 1e-6f && std::abs(world.c) < 1e-6f && world.a > 0 && world.d > 0;
    if (axisAligned && !scaled) {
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
    // Texts are rendered white and drawn in their colour.
    DrawQuad(&text, e->texture.get(), Blender::Look::White, c, color, clip);
}

} // namespace Platform::Sdl
