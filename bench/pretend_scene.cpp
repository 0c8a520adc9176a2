// A pretend scene of 1,000 objects with two behaviours each: the game controller's frame (per
// object) and one event broadcast to every object (per object offered and per object and
// behaviour, from 100 to 10,000 objects), with allocations: an event every behaviour listens
// for, one that only the behaviours of one object in a hundred listen for, and one that every
// behaviour listens for only from its own object.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"

#include "AllocationCounter.h"

namespace {

using namespace Talvero;

// Measures how the game controller's cost grows with the number of objects, once for a plain frame
// and once for an event sent to the whole scene. Both benchmarks build the same kind of scene, in
// which each object carries identical listening behaviours, and then repeat a single controller
// call. The receivers are filled in before the controller is initialised and started, and the
// allocation count is first read after that, so only the repeated call is charged.
constexpr int kObjects = 1000;
constexpr int kBehaviours = 2;
constexpr float kFrame = 1.0f / 60.0f;

// Listens for a few events like a typical behaviour and counts its frames.
class Behaviour : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override {
        PtdComponentActive::Fields(v);
        v.Field("m_receivers", m_receivers);
    }
    void UpdateComponent(float dt) override { m_time += dt; }
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        if (!IsActive()) return false;
        for (const BaseReceiverEv& r : m_receivers)
            if (r.Matches(ev, scope)) {
                ++m_hits;
                return true;
            }
        return false;
    }
    std::vector<BaseReceiverEv> m_receivers;
    float m_time = 0;
    int m_hits = 0;
};

struct Starter : ISceneStarter {
    TalEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }
    std::vector<ISceneController*> m_controllers;
};

struct Scene {
    Platform::LogCapture quiet;
    Platform::Runtime rt;
    PtdGameController* controller;
    PtdObject* sender = nullptr;
    Starter starter;

    explicit Scene(int objects = kObjects) {
        Platform::SceneObject* main = Platform::SceneObject::Create("Main");
        controller = &Platform::SceneObject::Create("Controller")->AddComponent<PtdGameController>();
        controller->m_mainScreen = main;
        for (int i = 0; i < objects; ++i) {
            Platform::SceneObject* o = Platform::SceneObject::Create("Good" + std::to_string(i), main);
            PtdObject& obj = o->AddComponent<PtdObject>();
            obj.m_isSaveable = true;
            if (!sender) sender = &obj;
            for (int k = 0; k < kBehaviours; ++k) {
                Behaviour& b = o->AddComponent<Behaviour>();
                BaseReceiverEv r;
                r.m_type = EventScope::Global;
                r.m_compareSenderType = ComparisonType::Contain;
                for (const char* id : {"ev_reset", "ev_done", "ev_right"}) {
                    r.m_eventId = id;
                    b.m_receivers.push_back(r);
                }
                // One object in a hundred also waits for a rare event.
                if (i % 100 == 0) {
                    r.m_eventId = "ev_rare";
                    b.m_receivers.push_back(r);
                }
                // Like a tap, heard only within the object that sends it.
                r.m_type = EventScope::Internal;
                r.m_eventId = "ev_tap";
                b.m_receivers.push_back(r);
                ActivatorEv a;
                a.m_type = EventScope::Global;
                a.m_eventId = "ev_off";
                b.m_activateEvs.push_back(a);
            }
        }
        controller->InitSceneController(starter);
        controller->StartSceneController(starter);
    }
};

// Reports time per object and allocations per iteration. Call it after the timed loop, when the
// iteration count is final; 1000 objects and a 2 ms iteration give 2 us per object.
void PerObject(benchmark::State& state, long long allocations, const char* allocName, int objects = kObjects) {
    state.counters["per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters[allocName] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_PretendFrame1000(benchmark::State& state) {
    Scene s;
    long long before = AllocationCount();
    for (auto _ : state)
        s.controller->UpdateSceneController(kFrame);
    // The difference is worked out before PerObject is entered, so the counters it creates do not
    // add to the allocations reported.
    PerObject(state, AllocationCount() - before, "allocs_per_frame");
}
BENCHMARK(BM_PretendFrame1000)->Unit(benchmark::kMicrosecond);

// Broadcasts one event over a scene of 100 to 10,000 objects; the first broadcast builds the
// scene's listener index.
void BroadcastOver(benchmark::State& state, const char* id) {
    const int objects = static_cast<int>(state.range(0));
    Scene s(objects);
    const BaseSenderEv ev("cart", id);
    s.controller->BroadcastEvent(s.sender, ev);
    long long before = AllocationCount();
    for (auto _ : state)
        s.controller->BroadcastEvent(s.sender, ev);
    PerObject(state, AllocationCount() - before, "allocs_per_event", objects);
    state.counters["per_behaviour"] = benchmark::Counter(
        objects * kBehaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// An event that the last of three receivers of every behaviour matches.
void BM_Broadcast(benchmark::State& state) { BroadcastOver(state, "ev_right"); }
BENCHMARK(BM_Broadcast)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An event that the behaviours of one object in a hundred listen for: the others are not asked.
void BM_BroadcastRare(benchmark::State& state) { BroadcastOver(state, "ev_rare"); }
BENCHMARK(BM_BroadcastRare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An event that every behaviour listens for within its own object, sent by one object: only
// that object's behaviours react.
void BM_BroadcastOwn(benchmark::State& state) { BroadcastOver(state, "ev_tap"); }
BENCHMARK(BM_BroadcastOwn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
