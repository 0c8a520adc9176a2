#include "stations_support.h"

#include "BuildPaths.h"
#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "platform/Files.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"

namespace StationsTest {

using namespace Talvero;
using TestSupport::Ear;
PLATFORM_REGISTER_SCRIPT(Ear);

App::App() {
    Platform::DataFolder::SetPath(data.path);
    Heard().clear();
    Platform::RuntimeOptions options;
    options.assetsDir = std::string(BuildPaths::Fixtures()) + "/stations";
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

bool App::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frames();
    }
    return done();
}

void App::Send(const std::string& eventId) {
    Platform::SceneObject* o = rt->FindObject("Canvas/Controller");
    o->GetComponent<PtdGameController>()->BroadcastEvent(nullptr, BaseSenderEv("test", eventId));
}

void App::SendFrom(const std::string& pathFromMain, const std::string& eventId) {
    Platform::SceneObject* o = rt->FindObject("Canvas/Controller");
    o->GetComponent<PtdGameController>()->BroadcastEvent(Get<PtdObject>(pathFromMain),
                                                         BaseSenderEv("test", eventId));
}

bool App::IsSoundPlaying(const std::string& clip) {
    auto* audio = TalEngine::Instance()->GetSystem<AudioSystem>();
    auto* sfx = audio ? audio->GetManager<SfxManager>() : nullptr;
    return sfx && sfx->IsSoundPlaying(clip);
}

Larkmoor::LarkmoorPersister& App::Persister() {
    return *TalEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<Larkmoor::LarkmoorPersister>();
}

Platform::SceneObject* App::Find(const std::string& pathFromMain) {
    return rt->FindObject("Canvas/Main/" + pathFromMain);
}

} // namespace StationsTest
