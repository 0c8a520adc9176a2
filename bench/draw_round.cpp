// The e2e round (tests/e2e/round.txt) played in-process with every frame drawn by SDL's software
// renderer, as in a window (a new scene held for its pictures, a slice of their making a frame):
// how long each frame takes, the first drawn frame of each scene, the frames slower than 200 fps
// (hold frames among them), and the peak resident memory of the whole run; how long each scene
// takes to build; memory over a soak
// of scene changes with drawing; the lobby with one thing moving.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/LinkOpener.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlScreen.h"

#include "AllocationCounter.h"
#include "DrawnGame.h"

namespace {
using namespace Platform;
using DrawBench::Game;

// Big buffers mapped on their own, as the game's main sets it.
[[maybe_unused]] const int g_mmapThreshold = mallopt(M_MMAP_THRESHOLD, 256 * 1024);

using Clock = std::chrono::steady_clock;

// Peak resident memory of this process so far, in MiB.
double PeakRssMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Resident memory of this process now, in MiB.
double CurrentRssMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct RoundFigures {
    long long frames = 0;
    long long slowFrames = 0; // slower than 200 fps
    long long slowWithBuilds = 0; // of those, frames that made textures
    double slowestMs = 0;
    double worstFirstMs = 0;
    double worstLoadMs = 0; // the frame at whose end a scene loads
    long long holdFrames = 0; // frames a new scene was held for its pictures
    long long slowHoldFrames = 0;
    double slowestHoldMs = 0;
    std::string worstFirstScene;
    double seconds = 0;
    double medianMs = 0;
};

RoundFigures PlayRound(int width, int height) {
    Game game("round", width, height);
    Runtime& rt = *game.rt;
    const RuntimeOptions& o = game.options;
    InputScript& script = game.script;
    Sdl::Drawer& drawer = *game.drawer;
    if (!rt.LoadBuildList() || !script.LoadFile(BuildPaths::RoundScript())) {
        std::fprintf(stderr, "cannot load the assets or the round script\n");
        return {};
    }

    RoundFigures f;
    std::vector<double> times;
    times.reserve(8192);
    auto start = Clock::now();
    rt.LoadSceneNow(rt.BuildList().front());
    std::string scene;
    while (!script.Finished() && !script.Failed() && f.frames < 20000) {
        auto t0 = Clock::now();
        if (game.Held()) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            ++f.frames;
            ++f.holdFrames;
            times.push_back(ms);
            f.slowestMs = std::max(f.slowestMs, ms);
            f.slowestHoldMs = std::max(f.slowestHoldMs, ms);
            if (ms > 5.0) {
                ++f.slowFrames;
                ++f.slowHoldFrames;
                if (std::getenv("LARKMOOR_BENCH_SLOW"))
                    std::fprintf(stderr, "slow frame %lld (%s held for its pictures): %.1f ms\n", f.frames,
                                 rt.ActiveScene().name.c_str(), ms);
            }
            Game::PaceHeld(t0);
            continue;
        }
        bool first = rt.ActiveScene().name != scene;
        scene = rt.ActiveScene().name;
        rt.Step(o.fixedDeltaTime);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++f.frames;
        times.push_back(ms);
        if (ms > 5.0) {
            ++f.slowFrames;
            const auto& st = drawer.LastStats();
            if (std::getenv("LARKMOOR_BENCH_SLOW"))
                std::fprintf(stderr, "slow frame %lld (%s%s): %.1f ms, %d pictures, %d texts, %d turned made, %s\n",
                             f.frames, scene.c_str(), first ? ", its first" : "", ms, st.pictureBuilds,
                             st.textBuilds, st.turnedBuilds, st.full ? "drawn whole" : "changes drawn");
            if (st.pictureBuilds + st.textBuilds + st.turnedBuilds > 0) ++f.slowWithBuilds;
        }
        f.slowestMs = std::max(f.slowestMs, ms);
        if (rt.ActiveScene().name != scene) f.worstLoadMs = std::max(f.worstLoadMs, ms);
        if (first && ms > f.worstFirstMs) {
            f.worstFirstMs = ms;
            f.worstFirstScene = scene;
        }
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        f.medianMs = times[times.size() / 2];
    }
    if (script.Failed()) std::fprintf(stderr, "the round failed: %s\n", script.Error().c_str());
    return f;
}

void BM_DrawRound(benchmark::State& state) {
    RoundFigures f;
    for (auto _ : state)
        f = PlayRound(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["frames_below_200fps"] = static_cast<double>(f.slowFrames);
    state.counters["slow_frames_with_builds"] = static_cast<double>(f.slowWithBuilds);
    state.counters["slowest_frame_ms"] = f.slowestMs;
    state.counters["median_frame_ms"] = f.medianMs;
    state.counters["worst_first_frame_ms"] = f.worstFirstMs;
    state.counters["worst_load_frame_ms"] = f.worstLoadMs;
    state.counters["hold_frames"] = static_cast<double>(f.holdFrames);
    state.counters["hold_frames_below_200fps"] = static_cast<double>(f.slowHoldFrames);
    state.counters["slowest_hold_frame_ms"] = f.slowestHoldMs;
    state.counters["x_real_time"] = f.seconds > 0 ? f.frames / 60.0 / f.seconds : 0;
    state.counters["peak_rss_mib"] = PeakRssMiB();
    state.SetLabel("worst first frame: " + f.worstFirstScene);
}
BENCHMARK(BM_DrawRound)->Args({1280, 720})->Args({2560, 1440})->Iterations(1)->Unit(benchmark::kMillisecond);

// The lobby as a window draws it, every frame stepped and drawn, with one thing moving (the fruit
// aisle's entrance stepping to and fro) over whatever the lobby animates itself. The third
// argument 1 draws every frame whole, as before only changed regions were redrawn.
void BM_LobbyOneThingMoving(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Game game("lobby", width, height);
    Runtime& rt = *game.rt;
    const RuntimeOptions& o = game.options;
    Sdl::Drawer& drawer = *game.drawer;
    if (state.range(2)) drawer.SetKeepsFrame(false);
    // Into the lobby as a child gets there: the consent, then the title menu's play button.
    bool played = game.Play(std::string(Game::PastConsent) + "tap Canvas/Title/Play\nwait 2\n");
    SceneObject* mover = rt.FindObject("Canvas/Root/Main/Street/Entrance_fruit");
    if (!played || rt.ActiveScene().name != "lobby" || !mover) {
        state.SkipWithError("cannot get into the lobby");
        return;
    }
    Vec2 home = mover->Rect().AnchoredPosition();
    std::vector<double> times;
    times.reserve(1 << 18); // more than a second of frames at any speed
    int frame = 0;
    long long builds = 0, redrawn = 0, full = 0;
    long long allocations = AllocationCount();
    for (auto _ : state) {
        float dx = static_cast<float>(frame++ % 40) * 3.0f;
        mover->Rect().SetAnchoredPosition(home + Vec2{dx, 0});
        auto t0 = Clock::now();
        rt.Step(o.fixedDeltaTime);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        const auto& st = drawer.LastStats();
        builds += st.pictureBuilds + st.textBuilds + st.turnedBuilds;
        redrawn += st.redrawnPixels;
        full += st.full ? 1 : 0;
    }
    allocations = AllocationCount() - allocations;
    double n = static_cast<double>(std::max<size_t>(times.size(), 1));
    state.counters["textures_made_per_frame"] = static_cast<double>(builds) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(std::max(allocations, 0LL)) / n;
    state.counters["redrawn_share"] = static_cast<double>(redrawn) / n / (static_cast<double>(width) * height);
    state.counters["full_frames"] = static_cast<double>(full);
    std::sort(times.begin(), times.end());
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["median_frame_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["p99_frame_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100];
}
BENCHMARK(BM_LobbyOneThingMoving)
    ->Args({2560, 1440, 0})
    ->Args({2560, 1440, 1})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond);

// A game on the real assets at 1280 x 720 with a fresh save folder of this name, links not opened.
RuntimeOptions FreshGame(const std::string& name) {
    std::string data = (std::filesystem::temp_directory_path() / ("larkmoor_bench_" + name)).string();
    std::filesystem::remove_all(data);
    DataFolder::SetPath(data);
    LinkOpener::SetMode(LinkMode::Record);
    RuntimeOptions o;
    o.assetsDir = BuildPaths::Assets();
    o.screenSize = {1280, 720};
    return o;
}

// Memory over many scene changes with drawing: every scene of the build list in turn, each
// played and drawn for a few frames. Resident memory after the first hundred changes and at the end.
void BM_SceneChangeSoak(benchmark::State& state) {
    double after100 = 0, atEnd = 0;
    for (auto _ : state) {
        Runtime rt(FreshGame("soak"));
        rt.LoadBuildList();
        Sdl::Screen screen;
        screen.OpenHeadless(1280, 720);
        Sdl::Drawer drawer(screen.Renderer(), screen.Frame(), std::string(BuildPaths::Assets()) + "/fonts");
        rt.SetRender([&] { drawer.Draw(rt); });
        const auto& scenes = rt.BuildList();
        for (int change = 1; change <= state.range(0); ++change) {
            rt.LoadSceneNow(scenes[static_cast<size_t>(change) % scenes.size()]);
            rt.Run(5);
            if (change == 100) after100 = CurrentRssMiB();
        }
        atEnd = CurrentRssMiB();
    }
    state.counters["rss_after_100_mib"] = after100;
    state.counters["rss_at_end_mib"] = atEnd;
    state.counters["peak_rss_mib"] = PeakRssMiB();
}
BENCHMARK(BM_SceneChangeSoak)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long each scene of the build list takes to build (read, parsed and made, as it loads at the
// end of a frame), nothing drawn; the slowest and each scene's time with LARKMOOR_BENCH_SLOW.
void BM_SceneConstruction(benchmark::State& state) {
    double slowest = 0;
    std::string slowestScene;
    for (auto _ : state) {
        Runtime rt(FreshGame("build"));
        rt.LoadBuildList();
        for (const std::string& name : rt.BuildList()) {
            auto t0 = Clock::now();
            rt.LoadSceneNow(name);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            rt.Run(2);
            if (std::getenv("LARKMOOR_BENCH_SLOW")) std::fprintf(stderr, "scene %s built in %.1f ms\n", name.c_str(), ms);
            if (ms > slowest) {
                slowest = ms;
                slowestScene = name;
            }
        }
    }
    state.counters["slowest_scene_build_ms"] = slowest;
    state.SetLabel("slowest: " + slowestScene);
}
BENCHMARK(BM_SceneConstruction)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up in-process: a runtime on the real assets, the first scene loaded and its first frame
// drawn, as the executable does before its first screenshot.
void BM_FirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string data = (std::filesystem::temp_directory_path() / "larkmoor_bench_start").string();
        std::filesystem::remove_all(data);
        DataFolder::SetPath(data);
        RuntimeOptions o;
        o.assetsDir = BuildPaths::Assets();
        o.screenSize = {1280, 720};
        Runtime rt(o);
        rt.LoadBuildList();
        Sdl::Screen screen;
        screen.OpenHeadless(1280, 720);
        Sdl::Drawer drawer(screen.Renderer(), screen.Frame(), std::string(BuildPaths::Assets()) + "/fonts");
        rt.SetRender([&] {
            drawer.Draw(rt);
            SDL_RenderFlush(screen.Renderer());
        });
            rt.LoadSceneNow(rt.BuildList().front());
        rt.Step(o.fixedDeltaTime);
    }
}
BENCHMARK(BM_FirstDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
