#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlScenePreparer.h"
#include "platform/sdl/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {
class Runtime;
class SceneObject;
class Sprite;
} // namespace Platform

namespace Platform::Sdl {

// Draws the UI of a runtime onto an SDL renderer in hierarchy order: images (sprite, colour,
// fade-group alpha), plain rectangles for images without pixels, texts, masks as clipping.
// Software blits are only fast unscaled, so every picture is drawn from a texture of the size it
// is drawn at and every text from a texture of its rendered string; the texture cache makes and
// keeps them.
//
// A frame is first gathered as a list of draws (blits, fills, triangle pairs) and then drawn.
// When the target keeps its pixels from one frame to the next (the software frame), only the
// regions where this list differs from the last frame's are cleared and drawn again, clipped to
// each region: the pixels come out the same as a full redraw. A new scene, a new renderer or
// frame size, the first frame, or a change over much of the screen draws everything.
//
// Into a software frame, the drawer blends the pictures, texts and translucent fills itself (see
// Blender); SDL draws the rest (opaque fills, plain turned rectangles, tinted pictures).
class Drawer {
  public:
    // fontsDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf. frame: the surface a software
    // renderer draws into (Screen::Frame()), or null when the drawer may not touch its pixels.
    Drawer(SDL_Renderer* renderer, SDL_Surface* frame, std::string fontsDir);
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // A new renderer (the frame was resized): every cached texture is dropped, and the whole
    // next frame drawn.
    void SetRenderer(SDL_Renderer* renderer, SDL_Surface* frame);
    void SetClearColor(Color c) { m_clear = c; }
    // Whether the target keeps its pixels between frames (true unless told otherwise; only a
    // software renderer's frames are drawn by changes); without, every frame is drawn whole.
    void SetKeepsFrame(bool keeps);

    // Clears the frame and draws every top object of the runtime. Pictures whose size or turn
    // changes from frame to frame are drawn scaled from cached levels; exact draws every picture
    // at its own size (screenshots, so they do not depend on the frames drawn before).
    void Draw(Runtime& runtime, bool exact = false);
    // Decodes the picture files the runtime's next frame draws and makes their pictures (a scene
    // that has just loaded, so that its first frame only makes what its start changed); the
    // pictures and texts of objects not shown yet (inactive, faded out, scaled to nothing for a
    // tween to grow, off the screen) are made ahead at the size they will show at, and kept until
    // the next scene loads (those of objects kept from scene to scene, while the budget holds them).
    void Prepare(Runtime& runtime);
    // Prepare spread over the frames that follow (a window), while Preparing holds: the first
    // ContinuePreparing notes what the scene draws, the next ones make it, a slice a frame. The
    // runtime is not to be stepped meanwhile. A frame drawn before the pictures are ready makes
    // what is left first. now: when the scene loaded.
    void StartPreparing(Runtime& runtime, ScenePreparer::Clock::time_point now);
    // False once the scene's pictures are ready (or it has been held long enough).
    bool ContinuePreparing(ScenePreparer::Clock::time_point now);
    bool Preparing() const { return m_toPrepare || m_preparer.Busy(); }

    struct Stats {
        int images = 0;
        int rects = 0;
        int texts = 0;
        int culled = 0;
        // Textures made during the draw.
        int pictureBuilds = 0;
        int textBuilds = 0;
        // Rotated or mirrored pictures made during the draw.
        int turnedBuilds = 0;
        // Pictures, texts and turned pictures the cache's worker made, taken in at the end of the
        // draw for the next ones.
        int takenIn = 0;
        // The whole frame was drawn, or only the changed regions.
        bool full = false;
        int regions = 0;
        long long redrawnPixels = 0;
    };
    const Stats& LastStats() const { return m_stats; }
    size_t CachedPictures() const { return m_cache.Pictures(); }
    size_t CachedTexts() const { return m_cache.Texts(); }
    size_t CachedTurned() const { return m_cache.TurnedCount(); }
    size_t CachedTextureBytes() const { return m_cache.TextureBytes(); }
    void SetTextureBudget(size_t bytes) { m_cache.SetBudget(bytes); }
    // Waits until the cache's worker has made what it was asked for; the end of the next draw
    // takes it in.
    void WaitAside() { m_cache.WaitAside(); }

  private:
    struct Clip {
        int x0, y0, x1, y1; // SDL pixels, y down, exclusive ends
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Clip&) const = default;
        bool Overlaps(const Clip& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        Clip Within(const Clip& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        Clip Joined(const Clip& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
    };
    // One draw of a frame, with all that decides its pixels.
    struct Command {
        enum class Kind : std::uint8_t { Copy, Fill, Geometry };
        Kind kind = Kind::Copy;
        bool blend = false;
        // What the texture's pixels are known to be.
        Blender::Look look = Blender::Look::Any;
        // Drawn scaled or turned: its pixels depend on where a clip cuts it.
        bool scaled = false;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        // The image or text it draws: the same element is looked for in the frame before.
        const void* element = nullptr;
        SDL_Texture* texture = nullptr;
        // Told apart from a texture made later at the same address, or refilled in place.
        std::uintptr_t stamp = 0;
        Clip dst{0, 0, 0, 0};   // Copy, Fill
        float corners[8] = {};  // Geometry: x, y of the four corners in SDL pixels
        Clip clip{0, 0, 0, 0};  // its masks' clip within the screen
        Clip bounds{0, 0, 0, 0}; // every pixel it may touch
        bool SameLook(const Command& o) const;
        // Sets every pixel of the area whatever was drawn there before.
        bool Covers(const Clip& area) const;
    };

    // spare: the object is hidden now (inactive, faded out, scaled to nothing); such objects are
    // walked only to make their pictures ahead.
    void DrawObject(SceneObject& obj, float parentAlpha, Clip clip, bool spare);
    // Decodes the picture files the top objects need, together, and makes their pictures (a new
    // scene's first frame). With ahead (the scene's root), those of what is hidden now too, or
    // without makeAhead only keeps those there are. newScene: what was made ahead for the scene
    // before ages from now on like its other pictures.
    void DecodeTogether(bool newScene, const SceneObject* ahead, bool makeAhead);
    // The walk of DecodeTogether, leaving the cache with what it noted.
    void Collect(bool newScene, const SceneObject* ahead, bool makeAhead);
    // The walk of Prepare.
    void CollectScene(Runtime& runtime);
    // Makes what is left of a scene's preparation at once.
    void FinishPreparing();
    // Takes the renderer's output size as the screen; true when it differs from the last one.
    bool MeasureScreen();
    void DrawImage(const Image& image, const Affine& world, float alpha, const Clip& clip);
    void DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip);
    // Adds the quad to the frame's list of draws.
    void DrawQuad(const void* element, SDL_Texture* texture, Blender::Look look, const Vec2 corners[4],
                  Color color, const Clip& clip);
    void SetClip(const Clip& clip);
    // True when the quad lies wholly outside the clip (counted as culled).
    bool Culled(const Vec2 corners[4], const Clip& clip);
    // A stamp for the texture, new when it was made or refilled since the last quad.
    std::uintptr_t Stamp(SDL_Texture* texture);

    // The regions where this frame's draws differ from the last frame's; false when the frame
    // is to be drawn whole.
    bool FindChanges();
    void AddChange(Clip c);
    // Clears the area, or starts at the last draw covering it, and draws what meets it.
    void DrawArea(const Clip& area);
    void Replay(const Command& c, const Clip& area);

    SDL_Renderer* m_renderer;
    TextureCache m_cache;
    // After the cache: its workers are done with the cache before the cache goes.
    ScenePreparer m_preparer{m_cache};
    // A scene loaded and not yet noted for its preparation; when it loaded.
    Runtime* m_toPrepare = nullptr;
    ScenePreparer::Clock::time_point m_loadedAt;
    Blender m_blender;
    Color m_clear{0, 0, 0, 1};
    int m_height = 0;
    Clip m_screen{0, 0, 0, 0};
    Clip m_currentClip{0, 0, 0, 0};
    bool m_clipSet = false;
    unsigned m_drawCount = 0;
    unsigned m_lastSweep = 0;
    long long m_lastFrame = 0;
    bool m_exact = false;
    // Walking a scene's objects to make their pictures ahead, hidden ones included: what for.
    using Spare = TextureCache::Spare;
    Spare m_ahead = Spare::None;
    // The scene Prepare last made pictures for.
    std::string m_prepared;
    int m_preparedIndex = -1;
    Stats m_stats;
    std::vector<SceneObject*> m_tops;

    bool m_keepsFrame = true;
    bool m_software = false;
    // Longer pictures are drawn scaled from the sprite's own size.
    int m_maxPictureSide = TextureCache::MaxTextureSide;
    // The frame holds the last frame's draws: the next one may draw only what changed.
    bool m_valid = false;
    std::string m_scene;
    int m_sceneIndex = -1;
    int m_buildsSeen = 0;
    std::uintptr_t m_nextStamp = 1;
    std::vector<Command> m_commands;
    std::vector<Command> m_last;
    // The last frame's draws by element, and which of them this frame has.
    std::vector<std::pair<const void*, int>> m_lastByElement;
    std::vector<std::uint8_t> m_lastSeen;
    std::vector<Clip> m_changes;
};

} // namespace Platform::Sdl
