#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/sdl/SdlTextureCache.h"

struct SDL_Renderer;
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
class Drawer {
  public:
    // fontsDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    Drawer(SDL_Renderer* renderer, std::string fontsDir);
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // A new renderer (the frame was resized): every cached texture is dropped.
    void SetRenderer(SDL_Renderer* renderer);
    void SetClearColor(Color c) { m_clear = c; }

    // Clears the frame and draws every top object of the runtime. Pictures whose size or turn
    // changes from frame to frame are drawn scaled from cached levels; exact draws every picture
    // at its own size (screenshots, so they do not depend on the frames drawn before).
    void Draw(Runtime& runtime, bool exact = false);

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
    };
    const Stats& LastStats() const { return m_stats; }
    size_t CachedPictures() const { return m_cache.Pictures(); }
    size_t CachedTexts() const { return m_cache.Texts(); }
    size_t CachedTurned() const { return m_cache.TurnedCount(); }

  private:
    struct Clip {
        int x0, y0, x1, y1; // SDL pixels, y down, exclusive ends
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    void DrawObject(SceneObject& obj, float parentAlpha, Clip clip);
    void DrawImage(const Image& image, const Affine& world, float alpha, const Clip& clip);
    void DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip);
    void DrawQuad(SDL_Texture* texture, bool opaque, const Vec2 corners[4], Color color, const Clip& clip);
    void SetClip(const Clip& clip);
    // True when the quad lies wholly outside the clip (counted as culled).
    bool Culled(const Vec2 corners[4], const Clip& clip);

    SDL_Renderer* m_renderer;
    TextureCache m_cache;
    Color m_clear{0, 0, 0, 1};
    int m_height = 0;
    Clip m_screen{0, 0, 0, 0};
    Clip m_currentClip{0, 0, 0, 0};
    bool m_clipSet = false;
    unsigned m_drawCount = 0;
    unsigned m_lastSweep = 0;
    long long m_lastFrame = 0;
    bool m_exact = false;
    Stats m_stats;
    std::vector<SceneObject*> m_tops;
};

} // namespace Platform::Sdl
