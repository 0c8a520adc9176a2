#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace Platform {
class Runtime;
class SceneObject;
class Sprite;
} // namespace Platform

namespace Platform::Sdl {

// Draws the UI of a runtime onto an SDL renderer in hierarchy order: images (sprite, colour,
// fade-group alpha), plain rectangles for images without pixels, texts, masks as clipping.
// Software blits are only fast unscaled, so every picture is kept as a texture of the size it
// is drawn at (keyed by sprite and pixel size, rebuilt when the size changes) and every text as
// a texture of its rendered string. Textures not drawn for a while are let go.
class Drawer {
  public:
    // fontsDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    Drawer(SDL_Renderer* renderer, std::string fontsDir);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // A new renderer (the frame was resized): every cached texture is dropped.
    void SetRenderer(SDL_Renderer* renderer);
    void SetClearColor(Color c) { m_clear = c; }

    // Clears the frame and draws every top object of the runtime.
    void Draw(Runtime& runtime);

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
    size_t CachedPictures() const { return m_pictures.size(); }
    size_t CachedTexts() const { return m_texts.size(); }
    size_t CachedTurned() const { return m_turned.size(); }

  private:
    struct Clip {
        int x0, y0, x1, y1; // SDL pixels, y down, exclusive ends
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Source {
        std::string file;
        const void* pixels = nullptr;
        int version = 0;
        std::uint64_t generation = 0;
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<std::uint8_t> rgba; // straight alpha, rows from the top; empty: none
        unsigned lastUsed = 0;
    };
    struct PictureKey {
        const Sprite* sprite;
        std::uint64_t generation;
        int width, height;
        bool operator<(const PictureKey& o) const {
            if (sprite != o.sprite) return sprite < o.sprite;
            if (generation != o.generation) return generation < o.generation;
            if (width != o.width) return width < o.width;
            return height < o.height;
        }
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        unsigned lastUsed = 0;
    };
    // A rotated or mirrored picture, drawn into a texture covering its bounding box; one per image.
    struct Turned {
        const Sprite* sprite = nullptr;
        std::uint64_t generation = 0;
        float a = 0, b = 0, c = 0, d = 0;
        Platform::Rect rect;
        int left = 0, top = 0; // offset of the texture from the pivot, in whole pixels (y up)
        int width = 0, height = 0;
        bool opaque = false;
        SDL_Texture* texture = nullptr;
        unsigned lastUsed = 0;
    };
    struct TextEntry {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrap = 0;
        TextAlign align = TextAlign::MiddleCenter;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        unsigned lastUsed = 0;
    };

    void DrawObject(SceneObject& obj, float parentAlpha, Clip clip);
    void DrawImage(const Image& image, const Affine& world, float alpha, const Clip& clip);
    void DrawText(const Text& text, const Affine& world, float alpha, const Clip& clip);
    void DrawQuad(SDL_Texture* texture, bool opaque, const Vec2 corners[4], Color color, const Clip& clip);
    void SetClip(const Clip& clip);
    Source* SourceFor(const Sprite& sprite);
    Picture* PictureFor(const Sprite& sprite, Source& source, int width, int height);
    Turned* TurnedFor(const Image& image, const Sprite& sprite, Source& source, const Affine& world,
                      const Platform::Rect& r);
    TextEntry* TextFor(const Text& text, int pixelSize, int wrap);
    TTF_Font* Font(bool bold, int pixelSize);
    void Sweep();
    void DropAll();

    SDL_Renderer* m_renderer;
    std::string m_fontsDir;
    Color m_clear{0, 0, 0, 1};
    int m_height = 0;
    Clip m_screen{0, 0, 0, 0};
    Clip m_currentClip{0, 0, 0, 0};
    bool m_clipSet = false;
    unsigned m_drawCount = 0;
    std::uint64_t m_nextGeneration = 1;
    Stats m_stats;

    std::unordered_map<const Sprite*, Source> m_sources;
    std::map<PictureKey, Picture> m_pictures;
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::unordered_map<const Image*, Turned> m_turned;
    std::vector<std::uint32_t> m_pixels;
    std::vector<SceneObject*> m_tops;
    std::vector<float> m_scratch;

    std::vector<std::uint8_t> m_fontData[2];
    TTF_Font* m_fonts[2] = {nullptr, nullptr};
    int m_fontSizes[2] = {0, 0};
    bool m_fontMissing[2] = {false, false};
    bool m_ttf = false;
};

// Draws ARGB8888 pixels (width x height, rows from the top) through an affine map: out pixel
// (i, j) samples the picture at toPicture(i + 0.5, j + 0.5) bilinearly, transparent outside.
void TransformPixels(const std::uint32_t* argb, int width, int height, const Affine& toPicture, int outWidth,
                     int outHeight, std::vector<std::uint32_t>& out);

// Resamples straight-alpha RGBA pixels (rows from the top) to another size: an area average when
// shrinking, linear when growing, in premultiplied alpha so that edges do not darken. out gets
// ARGB8888 words. scratch is reused between calls.
void ResamplePixels(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight,
                    std::vector<std::uint32_t>& out, std::vector<float>& scratch);

} // namespace Platform::Sdl
