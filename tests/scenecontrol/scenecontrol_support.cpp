/*
 * Supplies the shared pieces of the scene control tests: scripts that write the calls they receive
 * into one journal, and a stage built in code. Making a Scene empties the journal and hands the
 * layer group to the game controller; a test then adds objects, starts the stage and reads the
 * journal in call order.
 */
#include "scenecontrol_support.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace SceneControlTest {

using namespace Talvero;
using Platform::SceneObject;
using Platform::Vec2;

PLATFORM_REGISTER_SCRIPT(RigController);
PLATFORM_REGISTER_SCRIPT(ReinitProbe);
PLATFORM_REGISTER_SCRIPT(FakeRespawnable);

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

namespace {
// A component without an owner is journaled as "?" instead of stopping the test.
std::string IdOf(const IComponent& comp) {
    return comp.Owner() ? comp.Owner()->ObjectId() : std::string("?");
}
} // namespace

void Witness::OnProcessedComponent(IComponent& comp) {
    Journal().push_back("processed " + IdOf(comp));
}

void RigController::InitObjectControllers() {
    // The base call comes first so that the witness ends up behind the real controllers.
    PtdGameController::InitObjectControllers();
    AddController(std::make_unique<Witness>());
}

void ReinitProbe::Reinit() {
    Journal().push_back(IdOf(*this) + ".Reinit");
}

bool FakeRespawnable::Respawn(float) {
    // Counted before the comparison: with m_length 3 the calls return true, true, false, and the
    // third step is still journaled.
    ++m_steps;
    Journal().push_back(IdOf(*this) + ".Respawn " + std::to_string(m_steps));
    return m_steps < m_length;
}

void FakeRespawnable::Reinit() {
    m_steps = 0;
    Journal().push_back(IdOf(*this) + ".respawnable Reinit");
}

namespace {
Platform::RuntimeOptions Options(Vec2 screen, std::string assets) {
    Platform::RuntimeOptions o;
    o.assetsDir = std::move(assets);
    o.screenSize = screen;
    return o;
}
} // namespace

Scene::Scene(Vec2 screen, std::string assets)
    : CodeStage("scenecontrol", Options(screen, std::move(assets)), true) {
    // The base stage is already built here, so entries journaled while it was made are dropped
    // too.
    Journal().clear();
    layers = SceneObject::Create("Layers", canvas);
    controller->m_layerGroup = &layers->Rect();
}

Platform::UiRect& Scene::Area(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().SetSizeDelta(size);
    o->Rect().SetAnchoredPosition(pos);
    return o->Rect();
}

void Scene::Tap(Vec2 screen) {
    Platform::Input::InjectPointerDown(screen);
    // A frame between press and release lets the press be handled on its own.
    Frame();
    Platform::Input::InjectPointerUp(screen);
    Frame();
}

Vec2 ScreenPoint(const Platform::UiRect& rt) {
    Vec2 c[4];
    rt.WorldCorners(c);
    return (c[0] + c[2]) / 2;
}

} // namespace SceneControlTest
