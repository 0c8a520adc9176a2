// One chainer advancing 10,000 move tweens: time per tween per frame, and allocations per frame.
// With the header-only tweeny installed, the same steady workload through it runs beside ours as
// the reference.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"

#include "AllocationCounter.h"

#if __has_include(<tweeny/tweeny.h>)
#include <tweeny/tweeny.h>
#define LARKMOOR_HAVE_TWEENY 1
#endif

namespace {

using namespace Talvero;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

struct Setup {
    Platform::Runtime rt;
    std::vector<std::unique_ptr<CTweenMove>> tweens;
    CTweenChainer chainer;

    // Every tween moves its own object along a two-segment path, yoyo forever. With short
    // segments, several hundred segments end in every frame.
    explicit Setup(float minDuration, float spread) {
        Platform::SceneObject* root = Platform::SceneObject::Create("Root");
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            Platform::SceneObject* go = Platform::SceneObject::Create("Good" + std::to_string(i), root);
            go->Rect().SetAnchoredPosition({static_cast<float>(i % 100), static_cast<float>(i / 100)});
            float d = minDuration + spread * static_cast<float>(i % 97) / 97.0f;
            std::vector<MoveData> path = {
                MoveData({40, 0}, d, TweenType::By, Easing::OutQuad),
                MoveData({0, 40}, d, TweenType::By, Easing::InOutBack),
            };
            tweens.push_back(std::make_unique<CTweenMove>("tw_move", TargetType::UiRect, go, std::move(path),
                                                          LoopData(-1, Loop::Yoyo)));
            chainer.Add(tweens.back().get());
        }
        chainer.PlayExistingTween({"tw_move"});
        // Past every delay, so each measured frame interpolates.
        for (int i = 0; i < 3; ++i)
            chainer.Update(kFrame);
    }
};

void Report(benchmark::State& state, long long allocations) {
    state.counters["per_tween"] = benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Segments far longer than the run: no segment ends while measured.
void BM_ChainerMoves10000_Steady(benchmark::State& state) {
    Setup s(1000.0f, 0.0f);
    long long before = AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.chainer.Update(kFrame));
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_ChainerMoves10000_Steady)->Unit(benchmark::kMicrosecond);

// Segments of 0.25 to 1 s: segment ends, yoyo turns and replays happen every frame.
void BM_ChainerMoves10000_SegmentEnds(benchmark::State& state) {
    Setup s(0.25f, 0.75f);
    long long before = AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.chainer.Update(kFrame));
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_ChainerMoves10000_SegmentEnds)->Unit(benchmark::kMicrosecond);

// Starting all 10,000 again: what a play request costs (segments built, start values read).
void BM_ChainerMoves10000_Play(benchmark::State& state) {
    Setup s(1.0f, 0.0f);
    for (auto _ : state) {
        s.chainer.Stop();
        s.chainer.PlayExistingTween({"tw_move"});
    }
    state.counters["per_tween"] = benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainerMoves10000_Play)->Unit(benchmark::kMillisecond);

#ifdef LARKMOOR_HAVE_TWEENY
// The same 10,000 objects and two-segment paths (out-quad, then in-out-back) stepped by tweeny,
// each frame's values written to the object's rect as ours are.
void BM_TweenyMoves10000_Steady(benchmark::State& state) {
    Platform::Runtime rt;
    Platform::SceneObject* root = Platform::SceneObject::Create("Root");
    using Tween = tweeny::tween<float, float>;
    std::vector<Tween> tweens;
    std::vector<Platform::SceneObject*> objects;
    tweens.reserve(kTweens);
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Platform::SceneObject* go = Platform::SceneObject::Create("Good" + std::to_string(i), root);
        float x = static_cast<float>(i % 100), y = static_cast<float>(i / 100);
        go->Rect().SetAnchoredPosition({x, y});
        objects.push_back(go);
        tweens.push_back(tweeny::from(x, y)
                             .to(x + 40, y)
                             .during(1000000)
                             .via(tweeny::easing::quadraticOut)
                             .to(x + 40, y + 40)
                             .during(1000000)
                             .via(tweeny::easing::backInOut));
    }
    long long before = AllocationCount();
    for (auto _ : state)
        for (int i = 0; i < kTweens; ++i) {
            const auto& v = tweens[static_cast<std::size_t>(i)].step(16);
            objects[static_cast<std::size_t>(i)]->Rect().SetAnchoredPosition({v[0], v[1]});
        }
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_TweenyMoves10000_Steady)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
