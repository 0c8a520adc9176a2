// Frames of the real game's scenes, headless: time and heap allocations per frame once a scene
// has settled (its start-up tweens and sounds done).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace {

void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
    auto data = std::filesystem::temp_directory_path() / "larkmoor-bench-game";
    std::filesystem::remove_all(data);
    Platform::DataFolder::SetPath(data.string());
    Platform::Log::SetEchoToStderr(false);
    Platform::Runtime rt{Platform::RuntimeOptions{LARKMOOR_ASSETS}};
    if (!rt.LoadBuildList() || !rt.LoadSceneNow(rt.BuildList().front())) {
        state.SkipWithError("the game's assets do not load");
        return;
    }
    rt.Run(5);
    if (scene != rt.BuildList().front()) {
        rt.LoadScene(scene);
        rt.Run(1);
        if (rt.ActiveScene().name != scene) {
            state.SkipWithError("scene did not load");
            return;
        }
    }
    rt.Run(600); // ten seconds: entrance tweens and sounds are over
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        rt.Step(1 / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

BENCHMARK_CAPTURE(BM_SceneFrame, menu, std::string("menu"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, lobby, std::string("lobby"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, aisle_fruit, std::string("aisle_fruit"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, cashier, std::string("cashier"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, payment, std::string("payment"))->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
