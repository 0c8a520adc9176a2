#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
union pixman_image;
typedef union pixman_image pixman_image_t;

namespace Platform::Sdl {

// Blends translucent fills and faded or tinted blits into the frame a software renderer draws
// into, with pixman's vector code: SDL's software renderer draws these one pixel at a time, many
// times slower than its plain blits. Opaque pictures are copied too (pixman copies at memory
// speed, SDL converts pixel by pixel). The results differ from SDL's by rounding only (SDL
// rounds down, up to three steps a channel); a scaled blit samples the same texture pixels as
// SDL's unclipped one. A turned blit covers the pixels whose centres fall within its corners,
// as SDL's rasteriser does give or take the pixels along its edges (SDL puts the edges on whole
// pixels), and its texture spans the corners exactly (SDL's reaches one texel short).
//
// Textures are read in place, so only streaming ARGB8888 textures of a software renderer are
// blended here (it hands out their own pixels). What cannot be blended here returns false and is
// left to SDL. The caller flushes the renderer's queued draws first.
class Blender {
  public:
    Blender();
    ~Blender();
    Blender(const Blender&) = delete;
    Blender& operator=(const Blender&) = delete;

    // The frame to blend into (XRGB8888 or ARGB8888); null, or any other format: nothing is
    // blended here.
    void SetFrame(SDL_Surface* frame);
    bool Ready() const { return m_frame != nullptr; }

    // What a texture's pixels are known to be.
    enum class Look : std::uint8_t {
        Any,
        // Every alpha is 255.
        Opaque,
        // Every pixel is white, only the alpha varies (rendered texts).
        White,
    };

    // Fills the rectangle, cut to the clip, with the colour (straight alpha) over what is there.
    bool Fill(const SDL_Rect& dst, const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a);
    // Draws the texture into dst, cut to the clip, over what is there: its colours times (r, g, b)
    // and its alpha times a, as SDL's blend mode does (an opaque one at alpha 255 replaces what is
    // there); scaled (nearest) when dst has another size.
    bool Copy(SDL_Texture* texture, Look look, const SDL_Rect& dst, const SDL_Rect& clip, std::uint8_t r,
              std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // The same, turned: the texture's top-left, top-right and bottom-left corners at these frame
    // points (a parallelogram), sampled nearest at the centres of the pixels within bounds.
    bool CopyTurned(SDL_Texture* texture, Look look, const SDL_FPoint corners[3], const SDL_Rect& bounds,
                    const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

  private:
    // How a texture's pixels land on the frame.
    struct Placement;
    // The texture can be read here; its size.
    bool Usable(SDL_Texture* texture, Look look, std::uint8_t r, std::uint8_t g, std::uint8_t b, int& width,
                int& height) const;
    bool Draw(SDL_Texture* texture, int width, int height, Look look, const Placement& placement,
              const SDL_Rect& to, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // pixman's view of some pixels, kept while they are drawn (making one allocates).
    struct View {
        const void* pixels = nullptr;
        int width = 0, height = 0, stride = 0;
        std::uint32_t format = 0;
        bool scaled = false;
        pixman_image_t* image = nullptr;
        unsigned lastUsed = 0;
    };
    // A view of the pixels; scaled ones keep a transform (set before each use).
    pixman_image_t* ViewOf(const void* pixels, int width, int height, int stride, std::uint32_t format,
                           bool scaled);
    void SetSolid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    SDL_Surface* m_frame = nullptr;
    pixman_image_t* m_frameImage = nullptr;
    // One pixel, repeated: a solid colour whose value is written before each use.
    std::uint32_t m_solidPixel = 0;
    pixman_image_t* m_solid = nullptr;
    // A band of rows of a translucent picture: sampled at its drawn size, and its alpha times
    // the fade; as wide as the frame.
    std::vector<std::uint32_t> m_band;
    std::vector<std::uint32_t> m_bandAlpha;
    std::array<View, 32> m_views{};
    unsigned m_uses = 0;
};

} // namespace Platform::Sdl
