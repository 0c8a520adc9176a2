#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/AudioSource.h"
#include "platform/Runtime.h"
#include "platform/Script.h"
#include "support/files_support.h"

namespace AudioTest {

// Fixed frame time of every audio test: a power of two, so clip ends fall on frames exactly.
inline constexpr float kDt = 1.0f / 16.0f;

using TestSupport::WriteWav;

// A fresh assets folder under the temporary folder with the given clips ("sfx/pop", seconds)
// under resources/.
std::filesystem::path MakeAssets(const std::vector<std::pair<std::string, float>>& clips);

// Stands in for the engine: updates a system every frame from inside the frame loop.
class SystemDriver : public Platform::Script {
  public:
    void Update(float dt) override {
        if (m_system) m_system->UpdateSystem(dt);
    }
    Talvero::ISystem* m_system = nullptr;
};

// A channel: a scene object with an audio source and a sound script.
Talvero::CSound& MakeChannel(Platform::SceneObject* parent, const std::string& name);

// An audio system object with a sound manager of n channels and a music manager of one channel,
// all loading clips from "sfx", driven every frame, in a fresh runtime.
struct AudioRig {
    explicit AudioRig(const std::vector<std::pair<std::string, float>>& clips, int channels = 3);
    ~AudioRig();

    // Steps frames with kDt.
    void Frames(int n);
    // Steps frames until pred() holds or limit frames have passed; the frames stepped, or -1.
    template <class Pred> int FramesUntil(Pred pred, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (pred()) return i;
        }
        return -1;
    }
    int BusyChannels() const;

    std::filesystem::path assets;
    std::unique_ptr<Platform::Runtime> runtime;
    Talvero::AudioSystem* system = nullptr;
    Talvero::SfxManager* sfx = nullptr;
    Talvero::BgmManager* bgm = nullptr;
    std::vector<Talvero::CSound*> channels;
};

} // namespace AudioTest
