#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Script.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "support/ear_support.h"
#include "support/files_support.h"
#include "tween/ITween.h"

namespace Larkmoor {
class LarkmoorPersister;
}

namespace CheckoutTest {

// Fixed frame time: the belt moves 31.25 units a frame.
inline constexpr float kDt = 1.0f / 16.0f;

// A tween that runs until it is stopped (the belt animation).
class EndlessTween : public Platform::Script, public Talvero::ITween {
  public:
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_id", m_id); }
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_playing; }
    void Setup() override {}
    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    void FastForward() override { m_playing = false; }
    bool UpdateTween(float) override { return m_playing; }

    std::string m_id;
    bool m_playing = false;
};

using TestSupport::Ear;
using TestSupport::Heard;
using TestSupport::HeardCount;

// A fresh, empty folder under the system's temporary folder; removed by the destructor.
struct TempFolder : TestSupport::TempFolder {
    TempFolder() : TestSupport::TempFolder("checkout") {}
};

using TestSupport::ReadText;

// One run of the app on the checkout fixtures with its data in dataDir: the boot scene starts the
// engine with the persisters; scenes are entered with Enter.
struct App {
    Platform::LogCapture log;
    std::unique_ptr<Platform::Runtime> rt;

    explicit App(const std::string& dataDir);
    ~App();
    // Loads the scene and runs its first frame.
    void Enter(const std::string& scene);
    void Frames(int n = 1);
    void Send(const std::string& eventId);

    Larkmoor::LarkmoorPersister& Persister();
    Platform::SceneObject* Find(const std::string& pathFromMain);
    template <class T> T* Get(const std::string& pathFromMain) {
        Platform::SceneObject* o = Find(pathFromMain);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

} // namespace CheckoutTest
