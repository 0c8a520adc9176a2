// Twenty particle controllers of fifty particles each, all five kinds, looping: the game
// controller's frame per particle, with allocations per running frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdParticleController.h"

#include "AllocationCounter.h"

namespace {

using namespace Talvero;

// Builds a scene of looping particle controllers, lets it settle, then steps the game controller
// one frame per benchmark iteration. All the preparation sits in the scene's constructor and its
// order matters: objects and components first, then init, then start, then the event that the
// controllers' start receivers are set to match. The benchmark only steps that prepared scene and
// turns elapsed time and the allocation count into counters.
constexpr int kControllers = 20;
constexpr int kParticles = 50;
constexpr float kFrame = 1.0f / 60.0f;

struct Starter : ISceneStarter {
    TalEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }
    std::vector<ISceneController*> m_controllers;
};

// Members are destroyed in reverse order, so the runtime outlives the starter and the pointer list
// declared after it. The pointers here are borrowed: the components belong to the objects they
// were added to.
struct Scene {
    Platform::LogCapture quiet;
    Platform::Runtime rt;
    PtdGameController* controller;
    Starter starter;
    std::vector<PtdParticleController*> particles;

    Scene() {
        // The fixed seed is set before any object exists, so the setup and the warm-up draw the
        // same numbers on each run. It is lifted again at the end of the constructor, before the
        // measured frames.
        Platform::Random::SetSeedOverride(1);
        std::vector<Platform::Sprite*> sprites{rt.GetResources().AddSprite("bench/dot", 16, 16),
                                               rt.GetResources().AddSprite("bench/star", 24, 24)};
        Platform::SceneObject* main = Platform::SceneObject::Create("Main");
        main->Rect().SetSizeDelta({1920, 1080});
        controller = &Platform::SceneObject::Create("Controller")->AddComponent<PtdGameController>();
        controller->m_mainScreen = main;
        for (int i = 0; i < kControllers; ++i) {
            Platform::SceneObject* o = Platform::SceneObject::Create("Fx" + std::to_string(i), main);
            o->Rect().SetSizeDelta({400, 300});
            o->AddComponent<PtdObject>();
            auto& c = o->AddComponent<PtdParticleController>();
            // The remainder walks through the enum values 0 to 4, so 20 controllers give four of
            // each kind; controller 7, for example, gets value 2.
            c.m_type = static_cast<ParticleType>(i % 5);
            c.m_sprites = sprites;
            c.m_template = Platform::SceneObject::Create("Bit", o);
            c.m_template->AddComponent<Platform::Image>();
            c.m_onStartParticleEv.m_type = EventScope::Global;
            // Must stay equal to the id broadcast after the start call below, since that broadcast
            // is what sets the particles going.
            c.m_onStartParticleEv.m_eventId = "ev_go";
            c.m_onStartParticleEv.m_compareSenderType = ComparisonType::Contain;
            c.m_isLoop = true;
            c.m_total = kParticles;
            particles.push_back(&c);
        }
        controller->InitSceneController(starter);
        controller->StartSceneController(starter);
        controller->BroadcastEvent(nullptr, BaseSenderEv("bench", "ev_go"));
        // Every particle well into its cycles, so the frames measured are the steady run.
        for (int f = 0; f < 600; ++f)
            controller->UpdateSceneController(kFrame);
        Platform::Random::SetSeedOverride(std::nullopt);
    }
};

void BM_Particles20x50(benchmark::State& state) {
    Scene s;
    // Read after the scene is built, so the allocations of setup and warm-up stay out of the
    // result.
    const long long before = AllocationCount();
    for (auto _ : state)
        s.controller->UpdateSceneController(kFrame);
    const long long allocations = AllocationCount() - before;
    // An inverted iteration-invariant rate gives time per item: with 20 * 50 = 1000 particles, a
    // frame of 1 ms shows as 1 us per particle.
    state.counters["per_particle"] =
        benchmark::Counter(kControllers * kParticles,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A check on the workload, made after the timed loop. A result below 20 means that some
    // controllers had stopped, so per_particle was divided by more particles than were running.
    int animating = 0;
    for (const PtdParticleController* c : s.particles)
        animating += c->IsAnimated() ? 1 : 0;
    state.counters["controllers_running"] = animating;
}
BENCHMARK(BM_Particles20x50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
