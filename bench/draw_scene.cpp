// Drawing a 300-element scene at 1280 x 720 with SDL's software renderer: 280 alpha-blended
// 96-pixel pictures (from 160-pixel sprites), 19 texts and a full-screen background. Then every
// scene of the game, settled, stepped and drawn frame by frame as a window draws it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <memory>

#include "BuildPaths.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlScreen.h"

#include "AllocationCounter.h"
#include "DrawnGame.h"

namespace {
using namespace Platform;

// A round good with a soft edge on a transparent square.
std::shared_ptr<Texture> Good(int size, int hue) {
    // The hue must stay small enough for the colour bytes: the 12 goods use 0 to 11, which takes
    // red from 60 to 225 and green from 200 down to 90.
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->rgba.resize(static_cast<size_t>(size) * size * 4);
    float r = size * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - size / 2.0f, y - size / 2.0f);
            auto* p = &t->rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(60 + hue * 15);
            p[1] = static_cast<std::uint8_t>(200 - hue * 10);
            p[2] = static_cast<std::uint8_t>(80 + (x * 100) / size);
            // Alpha falls from full to none over about four pixels. At size 160 the radius is 72:
            // a pixel 68 from the centre is opaque, one at 70 gets 128, and one at 72 or beyond is
            // clear.
            p[3] = static_cast<std::uint8_t>(std::clamp((r - d) * 64.0f, 0.0f, 255.0f));
        }
    return t;
}

struct Scene {
    std::unique_ptr<Runtime> rt;
    Sdl::Screen screen;
    std::unique_ptr<Sdl::Drawer> drawer;
    std::vector<SceneObject*> goods;

    explicit Scene(int rotatedEvery) {
        RuntimeOptions o;
        o.assetsDir = BuildPaths::Assets();
        o.screenSize = {1280, 720};
        rt = std::make_unique<Runtime>(o);
        screen.OpenHeadless(1280, 720);
        drawer = std::make_unique<Sdl::Drawer>(screen.Renderer(), screen.Frame(),
                                               std::string(BuildPaths::Assets()) + "/fonts");

        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto& scaler = canvas->AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1920, 1080});
        SceneObject* bg = SceneObject::Create("Background", canvas);
        bg->Rect().SetAnchors({0, 0}, {1, 1});
        bg->Rect().SetSizeDelta({0, 0});
        auto bgTex = std::make_shared<Texture>();
        bgTex->width = 192;
        bgTex->height = 108;
        bgTex->rgba.assign(static_cast<size_t>(192) * 108 * 4, 255);
        for (size_t i = 0; i < bgTex->rgba.size(); i += 4)
            bgTex->rgba[i] = static_cast<std::uint8_t>(i % 200);
        bg->AddComponent<Image>().SetSprite(rt->GetResources().AddSprite("bench/bg", bgTex));

        std::vector<Sprite*> sprites;
        for (int i = 0; i < 12; ++i)
            sprites.push_back(rt->GetResources().AddSprite("bench/good" + std::to_string(i), Good(160, i)));
        // 96 screen pixels are 144 canvas units at this scale (1280 / 1920).
        for (int i = 0; i < 280; ++i) {
            SceneObject* g = SceneObject::Create("Good" + std::to_string(i), canvas);
            g->Rect().SetSizeDelta({144, 144});
            g->Rect().SetAnchoredPosition({-900.0f + (i % 20) * 95.0f, -480.0f + (i / 20) * 70.0f});
            if (rotatedEvery > 0 && i % rotatedEvery == 0) g->Rect().SetRotationZ(20.0f + i);
            g->AddComponent<Image>().SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
            goods.push_back(g);
        }
        for (int i = 0; i < 19; ++i) {
            SceneObject* t = SceneObject::Create("Label" + std::to_string(i), canvas);
            t->Rect().SetSizeDelta({300, 60});
            t->Rect().SetAnchoredPosition({-800.0f + (i % 6) * 320.0f, 420.0f - (i / 6) * 70.0f});
            auto& text = t->AddComponent<Text>();
            text.SetText("Price " + std::to_string(i * 17 % 100) + ".99");
            text.SetFontSize(40);
            text.SetColor({0.1f, 0.1f, 0.3f, 1});
        }
        // Warm the texture caches: a picture is made at its own size only once that size has
        // held for a few frames.
        for (int i = 0; i < 8; ++i)
            drawer->Draw(*rt);
    }
};

// Expects one drawn frame per iteration: the rate counter multiplies 1 by the iterations and
// divides by the time, giving frames per second. The lower bound of 1 avoids a division by zero.
void Report(benchmark::State& state, long long allocations) {
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_DrawScene300(benchmark::State& state) {
    Scene s(0);
    // Read after the scene is built, so set-up is left out. Only operator new is counted; memory
    // that C code takes with malloc does not show.
    long long before = AllocationCount();
    for (auto _ : state) {
        s.drawer->Draw(*s.rt);
        // SDL may hold draw commands in a batch. Flushing inside the loop puts their execution
        // into the measured time.
        SDL_RenderFlush(s.screen.Renderer());
    }
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_DrawScene300)->Unit(benchmark::kMillisecond);

// Every good moves a little each frame (a drag, a scroll): positions change, sizes do not.
void BM_DrawScene300Moving(benchmark::State& state) {
    Scene s(0);
    long long before = AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        // Steps of -3 and +3 alternate, so after every second frame the goods are back where they
        // began and never drift off the screen, however many iterations run.
        float dx = (frame++ % 2) ? 3.0f : -3.0f;
        for (SceneObject* g : s.goods)
            g->Rect().SetAnchoredPosition(g->Rect().AnchoredPosition() + Vec2{dx, 0});
        s.drawer->Draw(*s.rt);
        SDL_RenderFlush(s.screen.Renderer());
    }
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_DrawScene300Moving)->Unit(benchmark::kMillisecond);

// One good in ten is rotated, drawn through triangles instead of plain blits.
void BM_DrawScene300SomeRotated(benchmark::State& state) {
    // The constructor's draw already includes the 28 turned goods, so their first-time work is
    // outside the measurement.
    Scene s(10);
    long long before = AllocationCount();
    for (auto _ : state) {
        s.drawer->Draw(*s.rt);
        SDL_RenderFlush(s.screen.Renderer());
    }
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_DrawScene300SomeRotated)->Unit(benchmark::kMillisecond);

// A scene of the game, entered from the title menu past the consent and left to settle for two
// seconds; then its own animations play on, every frame stepped and drawn. The second argument 1
// draws every frame whole.
void BM_SettledScene(benchmark::State& state, const std::string& scene) {
    DrawBench::Game game("scene", 1280, 720);
    if (state.range(0)) game.drawer->SetKeepsFrame(false);
    if (!game.Play(DrawBench::Game::PastConsent) || !game.rt->LoadSceneNow(scene)) {
        state.SkipWithError("cannot get into the scene");
        return;
    }
    for (int i = 0; i < 120; ++i)
        game.rt->Step(game.options.fixedDeltaTime);
    long long redrawn = 0, full = 0;
    long long before = AllocationCount();
    for (auto _ : state) {
        game.rt->Step(game.options.fixedDeltaTime);
        redrawn += game.drawer->LastStats().redrawnPixels;
        full += game.drawer->LastStats().full ? 1 : 0;
    }
    Report(state, AllocationCount() - before);
    double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["redrawn_share"] = static_cast<double>(redrawn) / n / (1280.0 * 720.0);
    state.counters["full_frames"] = static_cast<double>(full);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Platform::RuntimeOptions o;
    o.assetsDir = BuildPaths::Assets();
    Platform::Runtime names(o);
    names.LoadBuildList();
    for (const std::string& scene : names.BuildList())
        benchmark::RegisterBenchmark(("BM_SettledScene/" + scene).c_str(), BM_SettledScene, scene)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
