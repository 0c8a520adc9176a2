#pragma once
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorSystem.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "support/ear_support.h"
#include "support/files_support.h"

namespace GameTest {

// The hand of the game fixtures: journals every event offered to it.
using EventLog = TestSupport::EventJournal;

using TestSupport::ReadText;
using TestSupport::TempFolder;

// The fixture assets of the game tests.
std::string FixtureAssets();

// One run of the app on the fixture assets: the menu scene starts the engine and its systems.
struct GameRun {
    Platform::LogCapture log;
    Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}, 0.125f}};

    GameRun();
    void Frame(float dt = 0.125f) { rt.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Loads the scene at once and runs its first frame.
    void Enter(const std::string& scene);
    Platform::SceneObject* Find(const std::string& path) { return rt.FindObject(path); }
    template <class T> T* Get(const std::string& path) {
        Platform::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    Talvero::TalEngine& Engine() { return *Talvero::TalEngine::Instance(); }
    Larkmoor::LarkmoorPersister& Persister() {
        return *Engine().FindPersister<Larkmoor::LarkmoorPersister>();
    }
    Larkmoor::LarkmoorSystem& System() { return *Engine().GetSystem<Larkmoor::LarkmoorSystem>(); }
};

} // namespace GameTest
