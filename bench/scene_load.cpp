// Scene loading and instantiation cost per object, and allocations of an idle frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>

#include "platform/Graphics.h"
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"

#include "AllocationCounter.h"

namespace {
using nlohmann::json;

// Writes generated JSON assets to a temporary directory, then times a runtime that loads them as a
// scene, instantiates a template from them, or steps the loaded scene while it idles. The same
// small image object, placed on a grid 40 to a row and 30 units apart, fills both the scene's
// shelves and the template. A benchmark writes the assets first, since the runtime is given their
// directory when it is constructed. The sizes written there must agree with the item counts used
// in the time counters.
json Good(int i) {
    return json{{"name", "Good" + std::to_string(i)},
                {"rect", {{"m_anchoredPosition", {i % 40 * 30, i / 40 * 30}}, {"m_sizeDelta", {28, 28}}}},
                {"scripts", json::array({json{{"type", "Image"}, {"m_color", "#80c040"}}})}};
}

// A scene of n objects: a canvas with shelves of goods, 20 goods a shelf.
std::string MakeAssets(int n) {
    // The size is part of the name, so scenes of different sizes do not overwrite each other.
    // Existing directories are accepted and the files in them are rewritten on each call.
    auto dir = std::filesystem::temp_directory_path() / ("larkmoor-bench-" + std::to_string(n));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources");
    json canvas{{"name", "Canvas"},
                {"scripts", json::array({json{{"type", "Canvas"}}, json{{"type", "CanvasScaler"}}})}};
    json shelves = json::array();
    // Starts at 1 for the canvas, and shelves count too, so the scene has exactly n objects. For n
    // = 100, four full shelves bring the count to 85, the fifth shelf makes 86, and 14 goods fill
    // it up to 100.
    int made = 1;
    for (int s = 0; made < n; ++s) {
        json shelf{{"name", "Shelf" + std::to_string(s)}, {"children", json::array()}};
        ++made;
        for (int g = 0; g < 20 && made < n; ++g, ++made)
            shelf["children"].push_back(Good(g));
        shelves.push_back(shelf);
    }
    canvas["children"] = shelves;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone reads it.
    std::ofstream(dir / "scenes" / "big.json") << json{{"objects", json::array({canvas})}}.dump();
    std::ofstream(dir / "scenes" / "build.json") << json{{"scenes", {"big"}}}.dump();
    json tmpl{{"name", "Rack"}, {"children", json::array()}};
    // 99 children and the root make the 100 objects that the instantiation benchmark divides by.
    for (int i = 0; i < 99; ++i)
        tmpl["children"].push_back(Good(i));
    std::ofstream(dir / "resources" / "rack.json") << tmpl.dump();
    return dir.string();
}

void BM_LoadScene2000(benchmark::State& state) {
    std::string assets = MakeAssets(2000);
    Platform::Runtime rt{Platform::RuntimeOptions{assets}};
    // build.json names the scene "big", so the list is read before that scene is asked for by
    // name.
    rt.LoadBuildList();
    for (auto _ : state)
        rt.LoadSceneNow("big");
    // Must equal the size passed to MakeAssets above.
    state.counters["per_object"] = benchmark::Counter(2000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate100(benchmark::State& state) {
    std::string assets = MakeAssets(2000);
    Platform::Runtime rt{Platform::RuntimeOptions{assets}};
    // Fetched once, outside the loop, so the timing covers making copies and not this call.
    Platform::ObjectTemplate* t = rt.GetResources().LoadTemplate("rack");
    Platform::SceneObject* parent = Platform::SceneObject::Create("Parent");
    long long n = 0;
    for (auto _ : state) {
        Platform::SceneObject* copy = Platform::Instantiate(*t, parent);
        benchmark::DoNotOptimize(copy);
        ++n;
        // Every 50 copies, which is 5000 objects, the parent is destroyed so that the scene does
        // not keep growing. The timer is paused for this, and a new parent is made because the old
        // pointer must not be used again.
        if (n % 50 == 0) {
            state.PauseTiming();
            rt.Destroy(parent);
            rt.Step(0);
            parent = Platform::SceneObject::Create("Parent");
            state.ResumeTiming();
        }
    }
    state.counters["per_object"] = benchmark::Counter(100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateTemplate100)->Unit(benchmark::kMicrosecond);

// A script with an update of its own, on every tenth good.
class Ticker : public Platform::Script {
  public:
    void Update(float dt) override { m_time += dt; }
    float m_time = 0;
};

// An idle frame of a scene of n objects (1 in 10 with an updating script): time per object and
// per updating script, and allocations.
void BM_IdleFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string assets = MakeAssets(n);
    Platform::Runtime rt{Platform::RuntimeOptions{assets}};
    rt.LoadBuildList();
    rt.LoadSceneNow("big");
    int tickers = 0;
    std::vector<Platform::Image*> goods = rt.SceneRoot().GetComponentsInChildren<Platform::Image>(true);
    // Only the goods in this scene have an Image, so the stride of 10 picks every tenth good: n =
    // 100 has 94 goods and gets 10 tickers.
    for (size_t i = 0; i < goods.size(); i += 10) {
        goods[i]->Owner()->AddComponent<Ticker>();
        ++tickers;
    }
    // Run after the tickers are added and before the first count, to keep the work of the first
    // frames out of the idle figure.
    rt.Run(3);
    long long before = AllocationCount();
    for (auto _ : state)
        rt.Step(1 / 60.f);
    // The right side of an assignment is evaluated first, so the count is read before this
    // counter's own entry is created.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["per_object"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_updating_script"] = benchmark::Counter(
        tickers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
