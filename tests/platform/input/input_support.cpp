/*
 * Builds a runtime with one canvas for input tests, places boxes on it and plays simple gestures.
 * A gesture injects pointer input and then steps a frame, and recorders on the boxes note the
 * events they are sent in the test's journal.
 */
#include "platform/input/input_support.h"

#include "platform/Input.h"

namespace InputTest {

using namespace Platform;

void JournalScript::Note(const char* kind, const PointerEventData& d) {
    // Without a current runtime the entry gets frame 0 instead of failing.
    auto* rt = Runtime::CurrentOrNull();
    m_journal->push_back({kind, Owner()->Name(), d.position, d.delta, rt ? rt->FrameCount() : 0});
}

Stage::Stage(std::string assets) {
    RuntimeOptions o;
    o.assetsDir = std::move(assets);
    o.screenSize = {1280, 720};
    m_runtime = std::make_unique<Runtime>(o);
    m_canvas = SceneObject::Create("Canvas");
    m_canvas->AddComponent<Platform::Canvas>();
}

SceneObject* Stage::Box(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent) {
    SceneObject* p = parent ? parent : m_canvas;
    SceneObject* o = SceneObject::Create(name, p);
    o->AddComponent<Image>();
    UiRect& r = o->Rect();
    r.SetSizeDelta(size);
    // Place by world position so that boxes can sit under any parent.
    r.SetWorldPosition(center);
    return o;
}

void Stage::Tap(Vec2 p) {
    Input::InjectPointerDown(p);
    // Stepping between the two injections puts press and release in separate frames.
    Frame();
    Input::InjectPointerUp(p);
    Frame();
}

void Stage::Drag(Vec2 from, Vec2 to) {
    Input::InjectPointerDown(from);
    Frame();
    // The move gets its own frame, so the pointer is already at the target when the release is
    // injected there.
    Input::InjectPointerMove(to);
    Frame();
    Input::InjectPointerUp(to);
    Frame();
}

std::vector<std::string> Kinds(const Journal& j) {
    std::vector<std::string> out;
    for (const auto& e : j)
        out.push_back(e.kind + ":" + e.object);
    return out;
}

} // namespace InputTest
