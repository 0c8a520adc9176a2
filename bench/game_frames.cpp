// Frames of the real game's scenes, headless: time and heap allocations per frame once a scene
// has settled (its start-up tweens and sounds done). Every scene of the build list, and the title
// menu once more with the cross-promotion banner of a cached feed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BuildPaths.h"
#include "core/JsonDataSerializer.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoUtils.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace {

namespace fs = std::filesystem;

// Half a minute of play: long enough for idle hints and the banner's shakes to come round.
constexpr int kFrames = 1800;

// A feed stored by an earlier start, with its icons (pictures of the game's own goods).
void CacheFeed(const fs::path& data) {
    Talvero::CrossPromoPersisterData feed;
    fs::create_directories(data / Talvero::CrossPromoUtils::kIconFolder);
    for (const char* name : {"teddy_bear", "racing_car", "robot"}) {
        std::string file = std::string(name) + ".png";
        fs::copy_file(fs::path(BuildPaths::Assets()) / "resources" / "cartitems" / file,
                      data / Talvero::CrossPromoUtils::kIconFolder / file);
        feed.banners.push_back({"https://feed.example/icons/" + file, "https://store.example/app/" + std::string(name)});
    }
    Talvero::JsonDataSerializer().Save(feed, Talvero::CrossPromoPersister::GetPath());
}

void BM_SceneFrame(benchmark::State& state, const std::string& scene, bool cachedFeed) {
    auto data = fs::temp_directory_path() / "larkmoor-bench-game";
    fs::remove_all(data);
    fs::create_directories(data);
    Platform::DataFolder::SetPath(data.string());
    Platform::Log::SetEchoToStderr(false);
    if (cachedFeed) CacheFeed(data);
    Platform::Runtime rt{Platform::RuntimeOptions{BuildPaths::Assets()}};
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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    {
        Platform::Log::SetEchoToStderr(false);
        Platform::Runtime rt{Platform::RuntimeOptions{BuildPaths::Assets()}};
        if (rt.LoadBuildList()) scenes = rt.BuildList();
    }
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(scene.c_str(), BM_SceneFrame, scene, false)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
    if (!scenes.empty())
        benchmark::RegisterBenchmark((scenes.front() + "_cached_feed").c_str(), BM_SceneFrame, scenes.front(), true)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
