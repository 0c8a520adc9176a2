#include "checkout_support.h"

#include "BuildPaths.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "platform/Files.h"
#include "platform/ScriptRegistry.h"

namespace CheckoutTest {

using namespace Talvero;

PLATFORM_REGISTER_SCRIPT(EndlessTween);
PLATFORM_REGISTER_SCRIPT(Ear);

App::App(const std::string& dataDir) {
    Platform::DataFolder::SetPath(dataDir);
    Heard().clear();
    Platform::RuntimeOptions options;
    options.assetsDir = std::string(BuildPaths::Fixtures()) + "/checkout";
    options.fixedDeltaTime = kDt;
    rt = std::make_unique<Platform::Runtime>(options);
    rt->LoadBuildList();
    rt->LoadSceneNow("boot");
    Frames();
}

App::~App() {
    rt.reset();
}

void App::Enter(const std::string& scene) {
    rt->LoadSceneNow(scene);
    Frames();
}

void App::Frames(int n) {
    for (int i = 0; i < n; ++i)
        rt->Step(kDt);
}

void App::Send(const std::string& eventId) {
    Platform::SceneObject* o = rt->FindObject("Canvas/Controller");
    o->GetComponent<PtdGameController>()->BroadcastEvent(nullptr, BaseSenderEv("test", eventId));
}

Larkmoor::LarkmoorPersister& App::Persister() {
    return *TalEngine::Instance()->FindPersister<Larkmoor::LarkmoorPersister>();
}

Platform::SceneObject* App::Find(const std::string& pathFromMain) {
    return rt->FindObject("Canvas/Main/" + pathFromMain);
}

} // namespace CheckoutTest
