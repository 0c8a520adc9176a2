// Cost and allocations of audio frames: a bank of busy channels, and a frame with sound requests.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "platform/AudioSource.h"
#include "platform/Runtime.h"

#include "AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void WriteWav(const std::filesystem::path& file, float seconds) {
    std::filesystem::create_directories(file.parent_path());
    auto n = static_cast<std::uint32_t>(seconds * 8000);
    // Writes the first bytes of v as they lie in memory, which gives the low-order bytes WAV needs
    // on a little-endian machine.
    auto put = [](std::ofstream& o, std::uint32_t v, int bytes) {
        o.write(reinterpret_cast<const char*>(&v), bytes);
    };
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put(out, 36 + n, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, 8000, 4);
    put(out, 8000, 4);
    put(out, 1, 2);
    put(out, 8, 2);
    out.write("data", 4);
    put(out, n, 4);
    // Unsigned 8-bit samples have their zero level at 128, so this is silence.
    out.write(std::vector<char>(n, static_cast<char>(128)).data(), n);
}

// Ties the audio system to the runtime's frames: each Step that updates this script also advances
// the audio. Bank sets m_system before the first Step, as Update does not test it for null.
class Driver : public Platform::Script {
  public:
    void Update(float dt) override { m_system->UpdateSystem(dt); }
    Talvero::AudioSystem* m_system = nullptr;
};

struct Bank {
    std::filesystem::path dir;
    std::unique_ptr<Platform::Runtime> rt;
    Talvero::SfxManager* sfx = nullptr;
    // The clips are on disk before the runtime is pointed at their folder, and the channel list is
    // handed over before InitSystem runs.
    explicit Bank(int channels) {
        dir = std::filesystem::temp_directory_path() / "larkmoor-bench-audio";
        WriteWav(dir / "resources/sfx/loop.wav", 0.25f);
        WriteWav(dir / "resources/sfx/pop.wav", 0.1f);
        rt = std::make_unique<Platform::Runtime>(Platform::RuntimeOptions{dir.string()});
        auto* root = Platform::SceneObject::Create("Audio");
        auto& system = root->AddComponent<Talvero::AudioSystem>();
        auto* sfxObj = Platform::SceneObject::Create("Sfx", root);
        sfx = &sfxObj->AddComponent<Talvero::SfxManager>();
        sfx->SetPath("sfx");
        std::vector<Talvero::CSound*> list;
        for (int i = 0; i < channels; ++i) {
            auto* ch = Platform::SceneObject::Create("Ch" + std::to_string(i), sfxObj);
            ch->AddComponent<Platform::AudioSource>();
            list.push_back(&ch->AddComponent<Talvero::CSound>());
        }
        sfx->SetSources(list);
        system.InitSystem();
        sfx->SetVolume(1);
        Platform::SceneObject::Create("Driver")->AddComponent<Driver>().m_system = &system;
    }
};

// Every channel loops a short clip with fade-in, so restarts and fades run all the time.
void BM_BusyBankFrame(benchmark::State& state) {
    Bank bank(static_cast<int>(state.range(0)));
    Talvero::SfxData loop("loop");
    loop.m_loopCount = -1;
    loop.m_isFadeOnPlay = true;
    for (int i = 0; i < state.range(0); ++i)
        bank.sfx->PlaySound(loop);
    // Two seconds of frames, eight lengths of the 0.25-second clip, pass before counting, so that
    // start-up allocations stay out of the figure.
    for (int i = 0; i < 120; ++i)
        bank.rt->Step(kDt);
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        bank.rt->Step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BusyBankFrame)->Arg(16)->Arg(64);

// A short sound requested every frame on a bank that frees channels as the sounds end.
void BM_RequestEveryFrame(benchmark::State& state) {
    // The 0.1-second clip spans about six frames, so with one request per frame about six sounds
    // overlap, well below the 16 channels.
    Bank bank(16);
    Talvero::SfxData pop("pop");
    for (int i = 0; i < 120; ++i) {
        bank.sfx->PlaySound(pop);
        bank.rt->Step(kDt);
    }
    long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        // The request comes before the step, so its cost and the frame that follows are measured
        // together.
        bank.sfx->PlaySound(pop);
        bank.rt->Step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_RequestEveryFrame);

} // namespace

BENCHMARK_MAIN();
