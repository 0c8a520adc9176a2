// Translucent fills and faded blits into a 1280 x 720 software frame, drawn by SDL's software
// renderer and by the drawer's own blending (Blender), in nanoseconds a pixel drawn: a
// full-screen fill at alpha 180 (a panel's dimmed background), and an 800 x 533 picture (a panel)
// opaque or translucent, at its size or scaled from 900 x 600, faded to alpha 150 or not, and
// an 800 x 60 text in its colour; a 300 x 300 translucent picture turned (a good being dragged);
// and the opaque background, a 2560 x 720 picture cut by the frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlScreen.h"

namespace {
using Platform::Sdl::Blender;
using Look = Blender::Look;

constexpr int W = 1280, H = 720;

struct Frame {
    Platform::Sdl::Screen screen;
    Blender blender;
    Frame() {
        screen.OpenHeadless(W, H);
        blender.SetFrame(screen.Frame());
        SDL_SetRenderDrawColor(screen.Renderer(), 120, 160, 200, 255);
        SDL_RenderClear(screen.Renderer());
        SDL_RenderFlush(screen.Renderer());
    }
    SDL_Texture* Texture(int w, int h, Look look) {
        SDL_Texture* t =
            SDL_CreateTexture(screen.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Opaque in the middle, a soft edge and transparent corners around it.
                int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                std::uint32_t a =
                    look == Look::Opaque ? 255 : static_cast<std::uint32_t>(std::min(edge * 16, 255));
                std::uint32_t rgb = look == Look::White
                                        ? 0xffffff
                                        : static_cast<std::uint32_t>((x & 255) << 16 | (y & 255) << 8 | 90);
                px[static_cast<size_t>(y) * w + x] = a << 24 | rgb;
            }
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        return t;
    }
};

void PerPixel(benchmark::State& state, long long pixels) {
    // Seconds a pixel, shown with its unit (n: nanoseconds).
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(pixels) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Argument: 0 SDL, 1 the blender.
void BM_TranslucentFill(benchmark::State& state) {
    Frame f;
    SDL_Rect all{0, 0, W, H};
    for (auto _ : state) {
        if (state.range(0)) {
            f.blender.Fill(all, all, 255, 243, 224, 180);
        } else {
            SDL_SetRenderDrawBlendMode(f.screen.Renderer(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(f.screen.Renderer(), 255, 243, 224, 180);
            SDL_RenderFillRect(f.screen.Renderer(), &all);
            SDL_RenderFlush(f.screen.Renderer());
        }
    }
    PerPixel(state, static_cast<long long>(W) * H);
}
BENCHMARK(BM_TranslucentFill)->ArgNames({"blender"})->Arg(0)->Arg(1);

// Arguments: 0 SDL or 1 the blender; the look (0 translucent, 1 opaque, 2 a text); scaled; alpha.
void BM_FadedBlit(benchmark::State& state) {
    Frame f;
    auto look = static_cast<Look>(state.range(1));
    bool scaled = state.range(2) != 0;
    auto a = static_cast<std::uint8_t>(state.range(3));
    SDL_Rect dst = look == Look::White ? SDL_Rect{240, 300, 800, 60} : SDL_Rect{240, 67, 800, 533};
    SDL_Texture* t = scaled ? f.Texture(900, 600, look) : f.Texture(dst.w, dst.h, look);
    // Texts are drawn in their colour.
    std::uint8_t r = look == Look::White ? 21 : 255, g = look == Look::White ? 101 : 255,
                 b = look == Look::White ? 192 : 255;
    SDL_Rect all{0, 0, W, H};
    bool drawn = true;
    for (auto _ : state) {
        if (state.range(0)) {
            drawn = f.blender.Copy(t, look, dst, all, r, g, b, a) && drawn;
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, r, g, b);
            SDL_SetTextureAlphaMod(t, a);
            SDL_RenderCopy(f.screen.Renderer(), t, nullptr, &dst);
            SDL_RenderFlush(f.screen.Renderer());
        }
    }
    SDL_DestroyTexture(t);
    if (!drawn) state.SkipWithError("left to SDL");
    PerPixel(state, static_cast<long long>(dst.w) * dst.h);
}
BENCHMARK(BM_FadedBlit)
    ->ArgNames({"blender", "look", "scaled", "alpha"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {150}})
    ->Args({0, 0, 1, 255})
    ->Args({1, 0, 1, 255})
    ->Args({0, 2, 0, 255})
    ->Args({1, 2, 0, 255})
    ->Args({0, 2, 0, 150})
    ->Args({1, 2, 0, 150});

// Argument: 0 SDL, 1 the blender.
void BM_TurnedBlit(benchmark::State& state) {
    Frame f;
    SDL_Texture* t = f.Texture(300, 300, Look::Any);
    SDL_FPoint topLeft{400.3f, 100.6f}, topRight{688.7f, 183.4f}, bottomLeft{316.9f, 389.0f};
    SDL_FPoint bottomRight{topRight.x + bottomLeft.x - topLeft.x, topRight.y + bottomLeft.y - topLeft.y};
    SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{bottomLeft, white, {0, 1}},
                       {topLeft, white, {0, 0}},
                       {topRight, white, {1, 0}},
                       {bottomRight, white, {1, 1}}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    SDL_FPoint corners[3] = {topLeft, topRight, bottomLeft};
    SDL_Rect bounds{315, 99, 459, 375}, all{0, 0, W, H};
    bool drawn = true;
    for (auto _ : state) {
        if (state.range(0)) {
            drawn = f.blender.CopyTurned(t, Look::Any, corners, bounds, all, 255, 255, 255, 255) && drawn;
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(f.screen.Renderer(), t, v, 4, index, 6);
            SDL_RenderFlush(f.screen.Renderer());
        }
    }
    SDL_DestroyTexture(t);
    if (!drawn) state.SkipWithError("left to SDL");
    // The picture's own area.
    PerPixel(state, 300LL * 300);
}
BENCHMARK(BM_TurnedBlit)->ArgNames({"blender"})->Arg(0)->Arg(1);

// Argument: 0 SDL, 1 the blender.
void BM_OpaqueCopy(benchmark::State& state) {
    Frame f;
    SDL_Texture* t = f.Texture(2560, 720, Look::Opaque);
    SDL_Rect dst{-640, 0, 2560, 720}, all{0, 0, W, H};
    bool drawn = true;
    for (auto _ : state) {
        if (state.range(0)) {
            drawn = f.blender.Copy(t, Look::Opaque, dst, all, 255, 255, 255, 255) && drawn;
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(f.screen.Renderer(), t, nullptr, &dst);
            SDL_RenderFlush(f.screen.Renderer());
        }
    }
    SDL_DestroyTexture(t);
    if (!drawn) state.SkipWithError("left to SDL");
    PerPixel(state, static_cast<long long>(W) * H);
}
BENCHMARK(BM_OpaqueCopy)->ArgNames({"blender"})->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
