/*
 * Builds what the audio tests run on: a temporary assets folder with generated wave files, and a
 * scene tree with an audio system, a bank of sound channels and one music channel. The AudioRig
 * constructor writes the files, starts a runtime on them, wires the tree and then initialises the
 * system, in that order. A driver object passes each stepped frame on to the system, and the
 * destructor undoes the setup.
 */
#include "audio_support.h"

#include <random>

namespace AudioTest {

std::filesystem::path MakeAssets(const std::vector<std::pair<std::string, float>>& clips) {
    std::random_device rd;
    // The random suffix keeps test processes running at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("larkmoor-audio-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "resources");
    for (const auto& [path, seconds] : clips)
        WriteWav(dir / "resources" / (path + ".wav"), seconds);
    return dir;
}

Talvero::CSound& MakeChannel(Platform::SceneObject* parent, const std::string& name) {
    auto* obj = Platform::SceneObject::Create(name, parent);
    obj->AddComponent<Platform::AudioSource>();
    return obj->AddComponent<Talvero::CSound>();
}

AudioRig::AudioRig(const std::vector<std::pair<std::string, float>>& clips, int channelCount) {
    assets = MakeAssets(clips);
    Platform::RuntimeOptions options;
    options.assetsDir = assets.string();
    options.fixedDeltaTime = kDt;
    runtime = std::make_unique<Platform::Runtime>(options);

    auto* root = Platform::SceneObject::Create("AudioSystem");
    system = &root->AddComponent<Talvero::AudioSystem>();
    auto* sfxObj = Platform::SceneObject::Create("Sfx", root);
    sfx = &sfxObj->AddComponent<Talvero::SfxManager>();
    sfx->SetPath("sfx");
    for (int i = 0; i < channelCount; ++i)
        channels.push_back(&MakeChannel(sfxObj, "Channel" + std::to_string(i)));
    sfx->SetSources(channels);

    auto* bgmObj = Platform::SceneObject::Create("Bgm", root);
    bgm = &bgmObj->AddComponent<Talvero::BgmManager>();
    // Music loads from the same folder as the sounds, so one clip list serves both managers.
    bgm->SetPath("sfx");
    bgm->SetSourceSound(&MakeChannel(bgmObj, "Music"));

    // Called after both managers have their paths and channels.
    system->InitSystem();
    auto* driver = Platform::SceneObject::Create("Driver");
    driver->AddComponent<SystemDriver>().m_system = system;
}

AudioRig::~AudioRig() {
    // The runtime goes before the folder its clips came from. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

void AudioRig::Frames(int n) {
    for (int i = 0; i < n; ++i)
        runtime->Step(kDt);
}

int AudioRig::BusyChannels() const {
    int n = 0;
    // A channel is taken while its object is active, which includes a request still waiting out
    // its delay. The music channel is not in this list.
    for (auto* ch : channels)
        if (ch->Owner()->ActiveSelf()) ++n;
    return n;
}

} // namespace AudioTest
