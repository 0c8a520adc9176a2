// A shopping list of 12 rows with 3 slots each: the list's frame while every slot's check mark
// tween plays (per row), and ticking one piece (per tick), with allocations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "game/Item.h"
#include "game/LarkmoorList.h"
#include "game/LarkmoorListContainer.h"
#include "game/LarkmoorListImage.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "tween/TweenComponents.h"

#include "AllocationCounter.h"

namespace {

using namespace Larkmoor;

constexpr int kRows = 12;
constexpr int kPieces = 3;
constexpr float kFrame = 1.0f / 60.0f;

// The members are built in the order they stand: the log capture first, then the runtime, so both
// are up before the constructor body creates scene objects. The items live here because InitList
// is given a pointer to them.
struct ListScene {
    Platform::LogCapture quiet;
    Platform::Runtime rt{Platform::RuntimeOptions{BuildPaths::Assets(), {1280, 720}}};
    LarkmoorList* list = nullptr;
    std::vector<Item> items;

    ListScene() {
        Platform::SceneObject* view = Platform::SceneObject::Create("ListView");
        list = &view->AddComponent<LarkmoorList>();
        Platform::SceneObject* scroll = Platform::SceneObject::Create("Scroll", view);
        Platform::SceneObject* row = Platform::SceneObject::Create("Row", scroll);
        row->Rect().SetSizeDelta({300, 100});
        // The row and its slot serve as templates: the row names the slot as its m_template, and
        // the list names the row as its own further down.
        auto& container = row->AddComponent<LarkmoorListContainer>();
        container.m_bgRect = &Platform::SceneObject::Create("Bg", row)->Rect();
        Platform::SceneObject* slots = Platform::SceneObject::Create("Slots", row);
        Platform::SceneObject* slot = Platform::SceneObject::Create("Slot", slots);
        slot->AddComponent<Platform::Image>();
        container.m_template = &slot->AddComponent<LarkmoorListImage>();
        Platform::SceneObject* check = Platform::SceneObject::Create("Check", slot);
        check->AddComponent<Platform::Image>();
        auto& show = check->AddComponent<Talvero::TweenScale>();
        show.m_tweenData.m_id = "tw_show";
        show.m_type = Talvero::TargetType::UiRect;
        // Long enough to run through every measured frame.
        show.m_scaleData.push_back(Talvero::ScaleData({1.5f, 1.5f}, 1e6f));
        list->m_template = &container;

        for (int i = 0; i < kRows; ++i)
            items.push_back(Item{"good" + std::to_string(i),
                                 rt.GetResources().AddSprite("bench/good" + std::to_string(i), 120, 90)});
        // Comes last, once the template tree is wired and all 12 items are in place.
        list->InitList(&items, kPieces, false);
    }
};

void BM_ListFrameWhileTicksPlay(benchmark::State& state) {
    ListScene s;
    // Goes through all the rows once per piece, so each name is ticked three times, 12 * 3 = 36
    // calls in all.
    for (int k = 0; k < kPieces; ++k)
        for (const Item& item : s.items)
            s.list->OnItemDone(item.name);
    // One frame outside the measurement, before the tweens are counted and the allocation count is
    // read.
    s.list->UpdateList(kFrame);
    // Reported as a counter so a reader can see how many check marks really animate during the
    // measured frames; with one tween per slot the highest value is 36.
    int playing = 0;
    for (LarkmoorListContainer* row : s.list->Containers())
        for (LarkmoorListImage* slot : row->Images())
            playing += slot->CheckMark()->GetComponent<Talvero::TweenScale>()->IsPlaying() ? 1 : 0;
    state.counters["tweens_playing"] = playing;
    const long long before = AllocationCount();
    for (auto _ : state)
        s.list->UpdateList(kFrame);
    // Inverted, the rate becomes time per row: a frame of 12 microseconds shows as 1 microsecond.
    state.counters["per_row"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ListFrameWhileTicksPlay)->Unit(benchmark::kMicrosecond);

// Every piece of every row, one after the other: one round, since a full row ignores ticks.
void BM_TickOnePiece(benchmark::State& state) {
    // A fresh list for each call, so a repeated run starts with unticked rows again.
    ListScene s;
    int ticks = 0;
    const long long before = AllocationCount();
    // Ticks 0 to 11 go to good0 to good11 and tick 12 returns to good0, so 36 iterations give each
    // row its three pieces.
    for (auto _ : state)
        s.list->OnItemDone(s.items[static_cast<size_t>(ticks++ % kRows)].name);
    state.counters["allocs_per_tick"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickOnePiece)->Iterations(kRows* kPieces)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
