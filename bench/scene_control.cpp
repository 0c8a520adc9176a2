// The ground, layer and drawing controllers in their frame: 200 boxes falling onto a floor and
// settling again and again (per box), re-sorting 300 layered objects (per object), and a brush
// painting a new spot every frame on a canvas of 500 stamps (per frame), with allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdCanvas.h"
#include "pretend/components/PtdDrawer.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"

#include "AllocationCounter.h"

namespace {

using namespace Talvero;
using Platform::SceneObject;
using Platform::Vec2;

// Times three kinds of controller work that only happen when something changes, so each loop keeps
// causing the change it measures: boxes are dropped again, an object is moved, a brush travels on.
// Each benchmark fills a shared scene type with its own objects and components, calls Start once
// everything is in place, and then alternates its change with one controller frame. Time and
// allocations go through one common reporting function.
constexpr float kFrame = 1.0f / 60.0f;

struct Starter : ISceneStarter {
    TalEngine* Engine() const override { return nullptr; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }
    std::vector<ISceneController*> m_controllers;
};

// A 1280 x 720 screen with a canvas, the main screen and a layer group.
struct Scene {
    Platform::LogCapture quiet;
    Platform::Runtime rt;
    // Members are initialised in the order they are declared, and that order is needed here: the
    // runtime comes before the first object, and the canvas before the two objects that take it as
    // parent.
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* main = SceneObject::Create("Main", canvas);
    SceneObject* layers = SceneObject::Create("Layers", canvas);
    PtdGameController* controller;
    Starter starter;

    Scene() {
        canvas->AddComponent<Platform::Canvas>();
        controller = &SceneObject::Create("Controller", canvas)->AddComponent<PtdGameController>();
        controller->m_mainScreen = main;
        controller->m_objectRoot = &main->Rect();
        controller->m_layerGroup = &layers->Rect();
    }
    // Hands back the new object so that the caller can add its own components through Owner().
    // That has to happen before Start.
    PtdObject& Obj(const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject* o = SceneObject::Create(name, main);
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        o->AddComponent<Platform::Image>();
        return o->AddComponent<PtdObject>();
    }
    // Kept apart from the constructor so that each benchmark can add its objects before the
    // controller is initialised.
    void Start() {
        controller->InitSceneController(starter);
        controller->StartSceneController(starter);
    }
};

// per_item is left out when an iteration handles a single item, as it would only repeat the time
// per iteration.
void Counters(benchmark::State& state, long long allocations, int perIteration) {
    if (perIteration > 1)
        state.counters["per_item"] = benchmark::Counter(
            perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

constexpr int kBoxes = 200;

void BM_FallAndSettle200(benchmark::State& state) {
    Scene s;
    std::vector<PtdObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        // The boxes form a slanting, overlapping row: box 0 starts at (-600, 300) and box 199 at
        // (594, 101).
        PtdObject& box = s.Obj("Box" + std::to_string(i), {-600.0f + 6 * i, 300.0f - i}, {40, 40});
        box.Owner()->AddComponent<PtdGravityable>();
        boxes.push_back(&box);
    }
    PtdObject& floor = s.Obj("Floor", {0, -300}, {1280, 40});
    floor.Owner()->AddComponent<PtdGroundable>().m_groundArea = &floor.Rect();
    s.Start();
    // Puts each box back at its starting place and then reports it to the controller, in that
    // order, so the controller sees the new position. The position formula must match the one used
    // when the boxes were created.
    auto drop = [&] {
        for (int i = 0; i < kBoxes; ++i) {
            boxes[i]->RootTransform()->SetAnchoredPosition({-600.0f + 6 * i, 300.0f - i});
            s.controller->ProcessComponentInteraction(*boxes[i]);
        }
    };
    drop();
    s.controller->UpdateSceneController(kFrame);
    // Only the frames count: dropping opens collision tasks, which is the drop's cost.
    long long inFrames = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        s.controller->UpdateSceneController(kFrame);
        inFrames += AllocationCount() - before;
        // The last box alone decides: as soon as it is out of action all 200 are put back,
        // whatever the others are doing.
        if (!boxes.back()->IsInAction()) drop();
    }
    Counters(state, inFrames, kBoxes);
}
BENCHMARK(BM_FallAndSettle200)->Unit(benchmark::kMicrosecond);

constexpr int kLayered = 300;

void BM_LayerResort300(benchmark::State& state) {
    Scene s;
    std::vector<PtdLayerable*> layered;
    for (int i = 0; i < kLayered; ++i) {
        // Scatters the heights so that creation order is not height order: item 0 is at -300, item
        // 1 at -263 and item 20 at -160. As 37 and 600 share no factor, the 300 heights are all
        // different.
        PtdObject& obj =
            s.Obj("Item" + std::to_string(i), {0, static_cast<float>((i * 37) % 600 - 300)}, {40, 40});
        layered.push_back(&obj.Owner()->AddComponent<PtdLayerable>());
    }
    s.Start();
    // One frame runs before the count starts, so the first pass over the new scene is not
    // measured.
    s.controller->UpdateSceneController(kFrame);
    int k = 0;
    long long before = AllocationCount();
    for (auto _ : state) {
        // One object moves and is reported processed every frame.
        PtdLayerable* l = layered[static_cast<size_t>(k++ % kLayered)];
        // k has already moved on by one here, so the first iteration takes object 0 to 53 - 300 =
        // -247. The move comes before the report and the frame, so both see the new height.
        l->Owner()->RootTransform()->SetAnchoredPosition({0, static_cast<float>((k * 53) % 600 - 300)});
        s.controller->OnComponentProcessed(nullptr, *l);
        s.controller->UpdateSceneController(kFrame);
    }
    Counters(state, AllocationCount() - before, kLayered);
}
BENCHMARK(BM_LayerResort300)->Unit(benchmark::kMicrosecond);

void BM_PaintStroke500(benchmark::State& state) {
    Scene s;
    PtdObject& board = s.Obj("Board", {0, 0}, {1000, 600});
    auto& canvas = board.Owner()->AddComponent<PtdCanvas>();
    canvas.m_canvasArea = &board.Rect();
    SceneObject* dot = SceneObject::Create("Dot", board.Owner());
    canvas.m_reference = &dot->AddComponent<Platform::Image>();
    canvas.m_size = {16, 16};
    // At one stamp a frame the canvas is full after about 500 frames; longer runs therefore mostly
    // measure recycling.
    canvas.m_maxCapacity = 500;
    canvas.m_isRecycleable = true;
    PtdObject& brush = s.Obj("Brush", {0, 0}, {20, 20});
    brush.Owner()->AddComponent<PtdDrawer>().m_drawArea = &brush.Rect();
    s.Start();
    // Begun once, after Start, and not ended in the loop, so the whole run is one continuous
    // stroke.
    s.controller->BeginComponentInteraction(brush);
    int k = 0;
    long long before = AllocationCount();
    for (auto _ : state) {
        // A new spot every frame, so every frame places (and, once full, recycles) a stamp.
        const float a = 0.01f * static_cast<float>(k++);
        // An ellipse at 0.01 radians a frame, about 628 frames a lap, plus a sideways shift of 0
        // to 48 that repeats every 97 frames and keeps laps from retracing each other exactly.
        // Offsets reach at most 348 across and 200 up or down, less than half the board's 1000 by
        // 600.
        brush.RootTransform()->SetAnchoredPosition({300 * std::cos(a) + 0.5f * (k % 97), 200 * std::sin(a)});
        s.controller->UpdateSceneController(kFrame);
    }
    Counters(state, AllocationCount() - before, 1);
}
BENCHMARK(BM_PaintStroke500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
