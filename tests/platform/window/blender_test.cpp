#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlScreen.h"

using Platform::Sdl::Blender;
using Look = Blender::Look;

namespace {

constexpr int W = 160, H = 120;

// A frame with a busy background, and what SDL's own drawing and the blender make of one draw.
class Frame {
  public:
    Frame() {
        EXPECT_TRUE(screen.OpenHeadless(W, H));
        renderer = screen.Renderer();
    }
    // Every pixel another colour, so that blending shows against what is under it.
    void Background() {
        SDL_RenderFlush(renderer);
        auto* px = static_cast<std::uint32_t*>(screen.Frame()->pixels);
        int stride = screen.Frame()->pitch / 4;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                px[y * stride + x] = 0xff000000u | static_cast<std::uint32_t>((x * 7) & 255) << 16 |
                                     static_cast<std::uint32_t>((y * 5) & 255) << 8 |
                                     static_cast<std::uint32_t>((x * y) & 255);
    }
    std::vector<std::uint32_t> Pixels() {
        SDL_RenderFlush(renderer);
        std::vector<std::uint32_t> out;
        auto* px = static_cast<std::uint32_t*>(screen.Frame()->pixels);
        int stride = screen.Frame()->pitch / 4;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                out.push_back(px[y * stride + x] & 0xffffff);
        return out;
    }
    // A texture of random colours; alpha random too unless opaque, or white with random alpha.
    // smooth: colours and alpha that change a little from each texel to the next instead.
    SDL_Texture* Texture(int w, int h, Look look, int access = SDL_TEXTUREACCESS_STREAMING,
                         bool smooth = false) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
        std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
        std::uint32_t seed = 12345;
        for (auto& p : px) {
            seed = seed * 1664525u + 1013904223u;
            std::uint32_t v = seed >> 8;
            // A quarter of the pixels wholly transparent or opaque, the rest in between.
            std::uint32_t a = (v & 3) == 0 ? 0 : (v & 3) == 1 ? 255 : (seed >> 1) & 255;
            if (smooth) {
                int x = static_cast<int>(&p - px.data()) % w, y = static_cast<int>(&p - px.data()) / w;
                v = static_cast<std::uint32_t>(x * 5 << 16 | y * 7 << 8 | (x + y) * 3);
                a = static_cast<std::uint32_t>(60 + x * 4);
            }
            if (look == Look::Opaque) a = 255;
            p = a << 24 | (look == Look::White ? 0xffffffu : v & 0xffffff);
        }
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        textures.push_back(t);
        return t;
    }
    ~Frame() {
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
    }

    Platform::Sdl::Screen screen;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
};

int MaxDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                           static_cast<int>((b[i] >> shift) & 255)));
    return most;
}

struct CopyCase {
    const char* name;
    Look look;
    int tw, th;
    SDL_Rect dst, clip;
    SDL_Color color;
};

// clang-format off
const CopyCase g_copies[] = {
    {"opaque", Look::Opaque, 60, 40, {-7, 12, 60, 40}, {0, 0, W, H}, {255, 255, 255, 255}},
    {"opaque grown", Look::Opaque, 60, 40, {10, 12, 97, 83}, {0, 0, W, H}, {255, 255, 255, 255}},
    {"opaque faded", Look::Opaque, 60, 40, {10, 12, 60, 40}, {0, 0, W, H}, {255, 255, 255, 120}},
    {"translucent faded", Look::Any, 60, 40, {10, 12, 60, 40}, {0, 0, W, H}, {255, 255, 255, 150}},
    {"translucent faded, cut", Look::Any, 60, 40, {10, 12, 60, 40}, {30, 20, 25, 100}, {255, 255, 255, 90}},
    {"translucent faded, off the frame", Look::Any, 60, 40, {-20, 100, 60, 40}, {0, 0, W, H}, {255, 255, 255, 200}},
    {"translucent shrunk", Look::Any, 64, 64, {5, 5, 45, 51}, {0, 0, W, H}, {255, 255, 255, 255}},
    {"translucent grown and faded, many bands", Look::Any, 40, 30, {20, 3, 70, 110}, {0, 0, W, H}, {255, 255, 255, 90}},
    {"opaque shrunk and faded", Look::Opaque, 90, 70, {40, 30, 77, 61}, {0, 0, W, H}, {255, 255, 255, 60}},
    {"text in its colour", Look::White, 50, 20, {30, 40, 50, 20}, {0, 0, W, H}, {30, 120, 200, 255}},
    {"text in its colour, faded and cut", Look::White, 50, 20, {30, 40, 50, 20}, {40, 0, 100, 55}, {200, 40, 10, 80}},
};
// clang-format on

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendedCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BlendedCopy, LooksAsSdlDrawsItAndLeavesTheRestAlone) {
    const CopyCase& c = GetParam();
    Frame f;
    SDL_Texture* t = f.Texture(c.tw, c.th, c.look);
    f.Background();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(t, c.color.a);
    SDL_RenderSetClipRect(f.renderer, &c.clip);
    SDL_RenderCopy(f.renderer, t, nullptr, &c.dst);
    SDL_RenderSetClipRect(f.renderer, nullptr);
    std::vector<std::uint32_t> bySdl = f.Pixels();

    f.Background();
    std::vector<std::uint32_t> background = f.Pixels();
    Blender b;
    b.SetFrame(f.screen.Frame());
    ASSERT_TRUE(b.Ready());
    ASSERT_TRUE(b.Copy(t, c.look, c.dst, c.clip, c.color.r, c.color.g, c.color.b, c.color.a)) << c.name;
    std::vector<std::uint32_t> blended = f.Pixels();

    // Rounding apart, the same pixels (SDL rounds down up to three times where pixman rounds to
    // the nearest): a sampling or blending fault shows as far more.
    EXPECT_LE(MaxDifference(bySdl, blended), 3) << c.name;
    SDL_Rect drawn;
    ASSERT_TRUE(SDL_IntersectRect(&c.dst, &c.clip, &drawn));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            SDL_Point p{x, y};
            if (SDL_PointInRect(&p, &drawn)) continue;
            ASSERT_EQ(blended[y * W + x], background[y * W + x])
                << c.name << " drew outside at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendedCopy, ::testing::ValuesIn(g_copies), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Distance from p to the segment a-b.
double ToSegment(SDL_FPoint p, SDL_FPoint a, SDL_FPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

struct TurnedCase {
    const char* name;
    Look look;
    SDL_FPoint topLeft, topRight, bottomLeft;
    SDL_Color color;
};

// The corners are off the pixels' centres, so that whole edges do not run through them.
// clang-format off
const TurnedCase g_turned[] = {
    {"translucent, a little turned", Look::Any, {40.3f, 10.6f}, {110.3f, 22.6f}, {28.3f, 80.6f}, {255, 255, 255, 255}},
    {"translucent, turned and faded", Look::Any, {80.3f, 5.6f}, {140.3f, 60.6f}, {25.3f, 60.6f}, {255, 255, 255, 120}},
    {"opaque, mirrored", Look::Opaque, {120.3f, 20.6f}, {50.3f, 30.6f}, {125.3f, 100.6f}, {255, 255, 255, 255}},
    {"text, turned, in its colour", Look::White, {20.3f, 60.6f}, {100.3f, 20.6f}, {35.3f, 90.6f}, {200, 40, 10, 200}},
};
// clang-format on

TEST(Blender, TurnedBlitsLookAsSdlDrawsThem) {
    for (const TurnedCase& c : g_turned) {
        Frame f;
        SDL_Texture* t = f.Texture(45, 33, c.look, SDL_TEXTUREACCESS_STREAMING, true);
        SDL_FPoint bottomRight{c.topRight.x + c.bottomLeft.x - c.topLeft.x,
                               c.topRight.y + c.bottomLeft.y - c.topLeft.y};
        // As the drawer hands a turned picture to SDL: two triangles.
        SDL_Vertex v[4] = {{c.bottomLeft, c.color, {0, 1}},
                           {c.topLeft, c.color, {0, 0}},
                           {c.topRight, c.color, {1, 0}},
                           {bottomRight, c.color, {1, 1}}};
        const int index[6] = {0, 1, 2, 0, 2, 3};
        f.Background();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(f.renderer, t, v, 4, index, 6);
        std::vector<std::uint32_t> bySdl = f.Pixels();

        f.Background();
        std::vector<std::uint32_t> background = f.Pixels();
        Blender b;
        b.SetFrame(f.screen.Frame());
        SDL_FPoint corners[3] = {c.topLeft, c.topRight, c.bottomLeft};
        SDL_Rect all{0, 0, W, H};
        ASSERT_TRUE(b.CopyTurned(t, c.look, corners, all, all, c.color.r, c.color.g, c.color.b, c.color.a))
            << c.name;
        std::vector<std::uint32_t> blended = f.Pixels();
        // The texture spans the corners exactly, where SDL stretches it over one texel less: a
        // texel's step of colour at most. SDL's rasteriser puts the edges on whole pixels, pixman
        // where the corners are: the pixels along an edge may go either way.
        SDL_FPoint quad[4] = {c.topLeft, c.topRight, bottomRight, c.bottomLeft};
        double perimeter = 0;
        for (int k = 0; k < 4; ++k)
            perimeter += std::hypot(quad[(k + 1) % 4].x - quad[k].x, quad[(k + 1) % 4].y - quad[k].y);
        int onEdges = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                size_t i = static_cast<size_t>(y) * W + x;
                if (MaxDifference({bySdl[i]}, {blended[i]}) <= 12) continue;
                SDL_FPoint p{x + 0.5f, y + 0.5f};
                double edge = 1e9;
                for (int k = 0; k < 4; ++k)
                    edge = std::min(edge, ToSegment(p, quad[k], quad[(k + 1) % 4]));
                ASSERT_LT(edge, 1.0) << c.name << ": differs inside at " << x << "," << y;
                ++onEdges;
            }
        EXPECT_LT(onEdges, perimeter) << c.name;
        EXPECT_NE(blended, background) << c.name;
    }
}

TEST(Blender, FillsLookAsSdlFillsThem) {
    struct Case {
        SDL_Rect dst, clip;
        SDL_Color color;
    };
    for (Case c : {Case{{0, 0, W, H}, {0, 0, W, H}, {255, 243, 224, 180}},
                   Case{{-30, 10, 100, 300}, {5, 0, 60, 90}, {0, 0, 0, 31}},
                   Case{{50, 50, 10, 10}, {0, 0, W, H}, {12, 200, 90, 1}}}) {
        Frame f;
        f.Background();
        SDL_SetRenderDrawBlendMode(f.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(f.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderSetClipRect(f.renderer, &c.clip);
        SDL_RenderFillRect(f.renderer, &c.dst);
        SDL_RenderSetClipRect(f.renderer, nullptr);
        std::vector<std::uint32_t> bySdl = f.Pixels();
        f.Background();
        Blender b;
        b.SetFrame(f.screen.Frame());
        ASSERT_TRUE(b.Fill(c.dst, c.clip, c.color.r, c.color.g, c.color.b, c.color.a));
        EXPECT_LE(MaxDifference(bySdl, f.Pixels()), 3) << "alpha " << int(c.color.a);
    }
}

TEST(Blender, AScaledBlitCutByAClipSamplesAsWhenDrawnWhole) {
    // The changed-regions redraw cuts draws by regions: a cut must not move the samples.
    Frame f;
    SDL_Texture* t = f.Texture(97, 61, Look::Any);
    SDL_Rect dst{3, 7, 140, 101}, all{0, 0, W, H}, cut{41, 30, 37, 29};
    Blender b;
    b.SetFrame(f.screen.Frame());
    f.Background();
    ASSERT_TRUE(b.Copy(t, Look::Any, dst, all, 255, 255, 255, 170));
    std::vector<std::uint32_t> whole = f.Pixels();
    f.Background();
    ASSERT_TRUE(b.Copy(t, Look::Any, dst, cut, 255, 255, 255, 170));
    std::vector<std::uint32_t> part = f.Pixels();
    for (int y = cut.y; y < cut.y + cut.h; ++y)
        for (int x = cut.x; x < cut.x + cut.w; ++x)
            ASSERT_EQ(part[y * W + x], whole[y * W + x]) << x << "," << y;
}

TEST(Blender, LeavesToSdlWhatItCannotDraw) {
    Frame f;
    Blender b;
    SDL_Rect dst{0, 0, 20, 20}, all{0, 0, W, H};
    SDL_Texture* streaming = f.Texture(20, 20, Look::Any);
    SDL_Texture* fixed = f.Texture(20, 20, Look::Any, SDL_TEXTUREACCESS_STATIC);
    // No frame yet.
    EXPECT_FALSE(b.Ready());
    EXPECT_FALSE(b.Copy(streaming, Look::Any, dst, all, 255, 255, 255, 100));
    EXPECT_FALSE(b.Fill(dst, all, 0, 0, 0, 100));
    b.SetFrame(f.screen.Frame());
    // A tinted picture, a texture without pixels at hand, a plain blend SDL does as fast.
    EXPECT_FALSE(b.Copy(streaming, Look::Any, dst, all, 255, 0, 0, 100));
    EXPECT_FALSE(b.Copy(fixed, Look::Any, dst, all, 255, 255, 255, 100));
    EXPECT_FALSE(b.Copy(streaming, Look::Any, dst, all, 255, 255, 255, 255));
    // A turned picture without area, or so small that its scale is beyond pixman's fixed point.
    SDL_FPoint flat[3] = {{0, 0}, {10, 10}, {20, 20}}, tiny[3] = {{5, 5}, {5.0001f, 5}, {5, 5.0001f}};
    EXPECT_FALSE(b.CopyTurned(streaming, Look::Any, flat, all, all, 255, 255, 255, 255));
    EXPECT_FALSE(b.CopyTurned(streaming, Look::Any, tiny, all, all, 255, 255, 255, 255));
    // A frame in a format it does not blend into.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    b.SetFrame(other);
    EXPECT_FALSE(b.Ready());
    SDL_FreeSurface(other);
}

} // namespace
