#pragma once
// The app on a folder of test fixtures: a runtime on tests/fixtures/<folder> whose boot scene
// starts the engine with what that folder's boot scene holds (persisters, sounds, systems), and
// the scenes entered after it. Families derive from it and add their own helpers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/ear_support.h"
#include "support/files_support.h"
#include "BuildPaths.h"

namespace TestSupport {

class FixtureApp {
  public:
    Platform::LogCapture log;
    std::unique_ptr<Platform::Runtime> rt;

    // Boots on tests/fixtures/<fixtures> with a fixed frame time dt. The saves go to dataDir, or
    // to a fresh folder of the app's own when it is empty.
    FixtureApp(std::string fixtures, float dt, const std::string& dataDir = {})
        : m_fixtures(std::move(fixtures)), m_dt(dt) {
        if (dataDir.empty()) m_ownData.emplace(m_fixtures);
        Platform::DataFolder::SetPath(dataDir.empty() ? m_ownData->path : dataDir);
        Boot();
    }
    ~FixtureApp() { rt.reset(); }
    FixtureApp(const FixtureApp&) = delete;
    FixtureApp& operator=(const FixtureApp&) = delete;

    // Ends the app and boots it again on the same save folder.
    void Restart() {
        rt.reset();
        Boot();
    }
    // Loads the scene and runs its first frame.
    void Enter(const std::string& scene) {
        rt->LoadSceneNow(scene);
        Frames();
    }
    // Saves the scene and enters another through the game controller.
    void Leave(const std::string& scene) {
        Controller()->ToScene(scene);
        // Loaded at the end of this frame, started on the next.
        Frames(2);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            rt->Step(m_dt);
    }
    // Runs frames until done() holds; false when it does not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }

    // Broadcast by the test, outside any pretend object.
    void Send(const std::string& eventId, const std::string& senderId = "test") {
        Controller()->BroadcastEvent(nullptr, Talvero::BaseSenderEv(senderId, eventId));
    }
    // Sent as the pretend object at that path, so its own receivers hear it.
    void SendFrom(const std::string& pathFromMain, const std::string& eventId) {
        Controller()->BroadcastEvent(Get<Talvero::PtdObject>(pathFromMain),
                                     Talvero::BaseSenderEv("test", eventId));
    }

    bool IsSoundPlaying(const std::string& clip) {
        auto* audio = Talvero::TalEngine::Instance()->GetSystem<Talvero::AudioSystem>();
        auto* sfx = audio ? audio->GetManager<Talvero::SfxManager>() : nullptr;
        return sfx && sfx->IsSoundPlaying(clip);
    }
    Larkmoor::LarkmoorPersister& Persister() {
        return *Talvero::TalEngine::Instance()->FindPersister<Larkmoor::LarkmoorPersister>();
    }

    Talvero::PtdGameController* Controller() {
        Platform::SceneObject* o = rt->FindObject("Canvas/Controller");
        return o ? o->GetComponent<Talvero::PtdGameController>() : nullptr;
    }
    Platform::SceneObject* Find(const std::string& pathFromMain) {
        return rt->FindObject("Canvas/Main/" + pathFromMain);
    }
    template <class T> T* Get(const std::string& pathFromMain) {
        Platform::SceneObject* o = Find(pathFromMain);
        return o ? o->GetComponent<T>() : nullptr;
    }

  private:
    void Boot() {
        Heard().clear();
        Platform::Input::Reset();
        Platform::RuntimeOptions options;
        options.assetsDir = std::string(BuildPaths::Fixtures()) + "/" + m_fixtures;
        options.fixedDeltaTime = m_dt;
        rt = std::make_unique<Platform::Runtime>(options);
        rt->LoadBuildList();
        rt->LoadSceneNow("boot");
        Frames();
    }

    std::string m_fixtures;
    float m_dt;
    std::optional<TempFolder> m_ownData;
};

} // namespace TestSupport
