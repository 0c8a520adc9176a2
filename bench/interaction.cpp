// Frames of a pretend scene while the child plays: drops still being looked at by the collision
// controller, a drag in progress, a scroll strip. Time per frame and allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdCollisionController.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/PtdScrollable.h"

#include "AllocationCounter.h"

namespace {

using namespace Talvero;
using Platform::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// A small pretend scene with its controller, to which the benchmarks add objects through Obj and
// Collider. They step it once after building and before measuring. The log capture is declared
// before the runtime, so it is there first and goes last.
struct Scene {
    Platform::LogCapture log;
    Platform::Runtime rt{Platform::RuntimeOptions{"assets", {1280, 720}}};
    Platform::SceneObject* main = nullptr;
    PtdGameController* controller = nullptr;

    Scene() {
        // Input is static and outlives a Scene, so state from an earlier benchmark is cleared
        // before this one starts.
        Platform::Input::Reset();
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* starter = Platform::SceneObject::Create("Starter", canvas);
        Platform::SceneObject* ctl = Platform::SceneObject::Create("Controller", canvas);
        main = Platform::SceneObject::Create("Main", canvas);
        main->Rect().SetSizeDelta({1280, 720});
        controller = &ctl->AddComponent<PtdGameController>();
        controller->m_screenId = "bench";
        controller->m_mainScreen = main;
        // Main serves as screen, object root and layer group at once, so goods made without a
        // parent lie directly under the root.
        controller->m_objectRoot = &main->Rect();
        controller->m_layerGroup = &main->Rect();
        starter->AddComponent<SceneStarter>().m_sceneControllerObjs = {ctl};
    }
    // Without a parent the object goes under main. The position is relative to the parent, which
    // is how the scroll strip's cells are placed within their content.
    PtdObject& Obj(const std::string& name, Vec2 pos, Vec2 size, Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = Platform::SceneObject::Create(name, parent ? parent : main);
        o->Rect().SetSizeDelta(size);
        o->Rect().SetAnchoredPosition(pos);
        o->AddComponent<Platform::Image>();
        return o->AddComponent<PtdObject>();
    }
    // Area ids too long for a string's inline storage.
    PtdCollider& Collider(PtdObject& obj, const std::string& id) {
        // Copying an id this long takes a heap allocation, so needless copies made during a frame
        // show up in allocs_per_frame.
        auto& c = obj.Owner()->AddComponent<PtdCollider>();
        c.m_colliders.push_back({id, &obj.Owner()->Rect()});
        CollisionData t;
        // No area made in this benchmark carries this id, so the trigger cannot be met, whatever
        // overlaps.
        t.m_colliderId = "never_matching_area_of_a_good";
        t.m_otherColliderId = id;
        t.m_senderEv = BaseSenderEv("bench", "ev_never");
        c.m_collisionTriggers.push_back(t);
        return c;
    }
};

void Report(benchmark::State& state, long long allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// 10 shelves with 40 goods dropped on them; every drop overlaps its shelf and its neighbours,
// no trigger fits, so all 40 tasks stay open and are checked every frame.
void BM_FrameWith40OpenDrops(benchmark::State& state) {
    Scene s;
    std::vector<PtdObject*> goods;
    // Shelves 140 wide stand 120 apart, so they cover -610 to 610 without a gap. The goods, 60
    // wide and 28 apart, all lie inside that range: good 10 spans -310 to -250, within shelf 2 at
    // -370 to -230.
    for (int i = 0; i < 10; ++i)
        s.Collider(s.Obj("Shelf" + std::to_string(i), {-540.0f + 120 * i, 0}, {140, 300}),
                   "shelf_area_number_" + std::to_string(i));
    for (int i = 0; i < 40; ++i) {
        PtdObject& g = s.Obj("Good" + std::to_string(i), {-560.0f + 28 * i, -40.0f + 2 * i}, {60, 60});
        g.Owner()->AddComponent<PtdDraggable>();
        s.Collider(g, "good_area_with_a_long_name_" + std::to_string(i));
        goods.push_back(&g);
    }
    // The new objects get one frame before the drops are reported to the controller, and the drops
    // get another before they are checked.
    s.rt.Step(kFrame);
    for (PtdObject* g : goods)
        s.controller->ProcessComponentInteraction(*g);
    s.rt.Step(kFrame);
    // Guards the premise of the benchmark: if any of the 40 tasks had closed, the frames would be
    // cheaper and the figure would mean something else, so an error is given instead of a time.
    if (s.controller->GetController<PtdCollisionController>()->OpenTasks().size() != goods.size())
        state.SkipWithError("the drops did not stay open");
    long long before = AllocationCount();
    for (auto _ : state)
        s.rt.Step(kFrame);
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_FrameWith40OpenDrops)->Unit(benchmark::kMicrosecond);

// One good dragged to and fro among 40 others, one pointer movement per frame.
void BM_FrameWhileDragging(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < 40; ++i) {
        PtdObject& g = s.Obj("Good" + std::to_string(i), {-560.0f + 28 * i, 200}, {60, 60});
        g.Owner()->AddComponent<PtdDraggable>();
    }
    s.rt.Step(kFrame);
    // The place of Good0 in world coordinates. The offset is added as it is, since this scene has
    // no scaler on its canvas.
    const Vec2 at = s.main->Rect().WorldPosition() + Vec2(-560, 200);
    // Press and moves each get a frame of their own, and the finger is 80 below its starting point
    // before counting begins, so the start of the drag is not measured.
    Platform::Input::InjectPointerDown(at);
    s.rt.Step(kFrame);
    Platform::Input::InjectPointerMove(at + Vec2(0, -20));
    s.rt.Step(kFrame);
    Platform::Input::InjectPointerMove(at + Vec2(0, -80));
    s.rt.Step(kFrame);
    Vec2 finger = at + Vec2(0, -80);
    long long before = AllocationCount();
    int i = 0;
    for (auto _ : state) {
        // The finger goes 4 to the right and then 4 back, so every frame has a real movement but
        // the drag stays in one place for any number of iterations.
        finger += Vec2((i++ % 2) ? -4.0f : 4.0f, 0);
        Platform::Input::InjectPointerMove(finger);
        s.rt.Step(kFrame);
    }
    Report(state, AllocationCount() - before);
    // The release comes after the report, so the work of dropping the good is not counted.
    Platform::Input::InjectPointerUp(finger);
    s.rt.Step(kFrame);
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

// A scroll strip of 40 cells at rest: every frame each cell is checked against the parent it had,
// and the strip's position is kept within its limits.
void BM_FrameWithScrollStrip(benchmark::State& state) {
    Scene s;
    PtdObject& strip = s.Obj("Strip", {0, 0}, {1280, 200});
    Platform::SceneObject* content = Platform::SceneObject::Create("Content", strip.Owner());
    content->Rect().SetSizeDelta({4000, 200});
    auto& scroll = content->AddComponent<PtdScrollable>();
    scroll.m_axis = SwipeAxis::Horizontal;
    // The content overhangs the 1280-wide strip by (4000 - 1280) / 2 = 1360 on each side, just
    // inside these limits. It starts at 0 and nothing moves it, so the strip is measured at rest.
    scroll.m_limit = {-1400, 1400};
    // Forty cells 100 apart, centred from -1950 to 1950, fill the content's width of 4000 exactly.
    // They are children of the content, not of the strip.
    for (int i = 0; i < 40; ++i)
        s.Obj("Cell" + std::to_string(i), {-1950.0f + 100 * i, 0}, {80, 80}, content);
    s.rt.Step(kFrame);
    long long before = AllocationCount();
    for (auto _ : state)
        s.rt.Step(kFrame);
    Report(state, AllocationCount() - before);
}
BENCHMARK(BM_FrameWithScrollStrip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
