#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/IComponentController.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/stage_support.h"

namespace SceneControlTest {

// Every journaled call lands here; cleared when a Scene is made.
std::vector<std::string>& Journal();

// The last controller of the rig: journals "processed <object id>" for everything the others
// report, so a test sees what the ground or destruction controller told the rest.
class Witness : public Talvero::IComponentController {
  public:
    void BeginInteraction(Talvero::PtdObject&) override {}
    void ProcessInteraction(Talvero::PtdObject&) override {}
    void RetainComponent(Talvero::IComponent&) override {}
    void OnProcessedComponent(Talvero::IComponent& comp) override;
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
};

// The real game controller with a witness after its own five controllers.
class RigController : public Talvero::PtdGameController {
  protected:
    void InitObjectControllers() override;
};

// Journals "<object id>.Reinit".
class ReinitProbe : public Talvero::PtdComponentBase {
  public:
    void Reinit() override;
};

// A respawn that runs m_length steps after it was started; journals its steps.
class FakeRespawnable : public Talvero::PtdComponentBase, public Talvero::IRespawnable {
  public:
    bool HasRespawned() const override { return m_hasRespawned; }
    void SetHasRespawned(bool respawned) override { m_hasRespawned = respawned; }
    bool Respawn(float dt) override;
    void Reinit() override;

    int m_length = 3;
    int m_steps = 0;

  private:
    bool m_hasRespawned = false;
};

// A pretend scene built in code on a 1280 x 720 screen (unless told otherwise): a canvas without
// scaler (one UI unit per pixel, so the screen's half height is 360), a scene starter, the rig's
// game controller, the main screen at the screen's centre and a layer group beside it.
struct Scene : TestSupport::CodeStage<RigController> {
    Platform::SceneObject* layers = nullptr;

    explicit Scene(Platform::Vec2 screen = {1280, 720}, std::string assets = "assets");

    // A pretend object with an image (so the pointer finds it), placed by anchored position.
    Talvero::PtdObject& Obj(const std::string& name, Platform::Vec2 pos, Platform::Vec2 size = {100, 100},
                            Platform::SceneObject* parent = nullptr) {
        return ImageObj(name, pos, size, parent);
    }
    // A plain child rectangle of obj (an area, a tip), placed by anchored position.
    Platform::UiRect& Area(const std::string& name, Platform::SceneObject* parent, Platform::Vec2 pos,
                           Platform::Vec2 size);

    void Tap(Platform::Vec2 screen);

    template <class T> T& Get() const { return *controller->GetController<T>(); }
};

// A screen point at the centre of a rectangle.
Platform::Vec2 ScreenPoint(const Platform::UiRect& rt);

} // namespace SceneControlTest
