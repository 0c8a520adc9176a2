#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "support/ear_support.h"
#include "support/files_support.h"

namespace Larkmoor {
class LarkmoorPersister;
}

namespace StationsTest {

// Fixed frame time: the claw moves 12.5 units a frame up and down, 25 sideways.
inline constexpr float kDt = 1.0f / 16.0f;

using TestSupport::Heard;
using TestSupport::HeardCount;

struct TempFolder : TestSupport::TempFolder {
    TempFolder() : TestSupport::TempFolder("stations") {}
};

// One run of the app on the station fixtures: the boot scene starts the engine with the
// persisters, the sounds and the game system; a station scene is entered with Enter.
struct App {
    TempFolder data;
    Platform::LogCapture log;
    std::unique_ptr<Platform::Runtime> rt;

    App();
    ~App();
    // Loads the scene and runs its first frame.
    void Enter(const std::string& scene);
    void Frames(int n = 1);
    // Runs frames until done() holds; false when it does not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 400);
    void Send(const std::string& eventId);
    // Sends as the pretend object at that path, so its own receivers hear it.
    void SendFrom(const std::string& pathFromMain, const std::string& eventId);
    bool IsSoundPlaying(const std::string& clip);

    Larkmoor::LarkmoorPersister& Persister();
    Platform::SceneObject* Find(const std::string& pathFromMain);
    template <class T> T* Get(const std::string& pathFromMain) {
        Platform::SceneObject* o = Find(pathFromMain);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

} // namespace StationsTest
