/*
 * Tests the audio system at three depths: with probe managers that record calls, with the tree
 * loaded from a JSON template, and under the engine across a real scene load. The system finds the
 * managers below it and passes on initialisation, updates and scene indexes. The template tests
 * write their assets first, run the runtime in an inner block and remove the folder after that
 * block. Without the engine, InitSystem and the driver object take its part.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "audio_support.h"
#include "core/TalEngine.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"

using namespace AudioTest;

namespace {

// Records what the audio system asks of it.
class ProbeManager : public Platform::Script, public Talvero::IAudioManager {
  public:
    float Volume() const override { return m_volume; }
    void SetVolume(float v) override { m_volume = v; }
    void InitAudioManager() override { Calls().push_back(m_label + ".Init"); }
    void OnChangeScene(int idx) override { Calls().push_back(m_label + ".Scene" + std::to_string(idx)); }
    void UpdateAudio(float) override { Calls().push_back(m_label + ".Update"); }
    // One list shared by all probes, so the order between managers can be seen and not just the
    // calls of each. It outlives a test, so a test that reads it has to clear it first.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    std::string m_label;
    float m_volume = 0;
};

// The audio system as the editor stores it: a template whose fields link the channels.
const char* const kAudioTemplate = R"({
      "name": "Audio", "scripts": [{"type": "AudioSystem"}],
      "children": [
        {"name": "Sfx", "scripts": [{"type": "SfxManager", "m_path": "sfx", "m_sources": ["Sfx/Ch0", "Sfx/Ch1"]}],
         "children": [
           {"name": "Ch0", "scripts": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": "Sfx/Ch0"}]},
           {"name": "Ch1", "scripts": [{"type": "AudioSource"}, {"type": "CSound"}]}]},
        {"name": "Bgm", "scripts": [{"type": "BgmManager", "m_path": "music", "m_sourceSound": "Bgm/Music",
           "m_bgms": [{"m_bgmLevels": [{"m_name": "tune", "m_loopCount": -1, "m_isFadeOnStart": true,
                                        "m_fadeSpeed": 0.25}]},
                      {"m_bgmLevels": [{"m_name": "other", "m_loopCount": -1}]}]}],
         "children": [{"name": "Music", "scripts": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]
    })";

} // namespace

TEST(AudioSystem, DrivesEveryManagerBelowItInHierarchyOrderInactiveOnesToo) {
    Platform::Runtime rt;
    ProbeManager::Calls().clear();
    auto* root = Platform::SceneObject::Create("Audio");
    auto& system = root->AddComponent<Talvero::AudioSystem>();
    root->AddComponent<ProbeManager>().m_label = "a";
    auto* off = Platform::SceneObject::Create("Off", root);
    off->AddComponent<ProbeManager>().m_label = "b";
    // Switched off before InitSystem, so the search for managers has to take in inactive objects
    // as well.
    off->SetActive(false);
    // Two levels down, which shows that the search goes deeper than the direct children.
    Platform::SceneObject::Create("Deep", Platform::SceneObject::Create("Mid", root))
        ->AddComponent<ProbeManager>()
        .m_label = "c";

    system.InitSystem();
    system.UpdateSystem(kDt);
    system.OnChangeScene(4);
    // Each call reaches all three managers before the next call begins, in the order a, b, c.
    EXPECT_EQ(ProbeManager::Calls(),
              (std::vector<std::string>{"a.Init", "b.Init", "c.Init", "a.Update", "b.Update", "c.Update",
                                        "a.Scene4", "b.Scene4", "c.Scene4"}));
    EXPECT_EQ(system.Managers().size(), 3u);
    // Several managers fit the type, and the first in hierarchy order is returned. A type with no
    // manager gives null, as the next line checks.
    EXPECT_EQ(system.GetManager<ProbeManager>()->m_label, "a");
    EXPECT_EQ(system.GetManager<Talvero::SfxManager>(), nullptr);
}

TEST(AudioSystem, FindsItsManagersByType) {
    AudioRig rig({{"sfx/a", 1.0f}});
    EXPECT_EQ(rig.system->GetManager<Talvero::SfxManager>(), rig.sfx);
    EXPECT_EQ(rig.system->GetManager<Talvero::BgmManager>(), rig.bgm);
    // Both managers fit the interface. The sound manager comes back because its object was created
    // first under the root.
    EXPECT_EQ(rig.system->GetManager<Talvero::IAudioManager>(),
              static_cast<Talvero::IAudioManager*>(rig.sfx));
}

TEST(AudioSystem, LoadsFromATemplate) {
    auto assets = MakeAssets({{"sfx/pop", 0.5f}, {"music/tune", 2.0f}});
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // runtime reads it.
    std::ofstream(assets / "resources" / "audio.json") << kAudioTemplate;
    {
        Platform::RuntimeOptions o;
        o.assetsDir = assets.string();
        Platform::Runtime rt(o);
        // In place before the template is loaded, so errors while its links are resolved are
        // counted too.
        Platform::LogCapture log;
        auto* tmpl = rt.GetResources().LoadTemplate("audio");
        ASSERT_NE(tmpl, nullptr);
        auto* obj = Platform::Instantiate(*tmpl);
        auto* system = obj->GetComponent<Talvero::AudioSystem>();
        ASSERT_NE(system, nullptr);
        system->InitSystem();
        auto* driver = Platform::SceneObject::Create("Driver");
        driver->AddComponent<SystemDriver>().m_system = system;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);

        auto* sfx = system->GetManager<Talvero::SfxManager>();
        // The template names its channels by path, such as "Sfx/Ch0"; a size of 2 shows that both
        // links were taken up.
        ASSERT_EQ(sfx->Sources().size(), 2u);
        // Loading freed the channels.
        EXPECT_FALSE(sfx->Sources()[0]->Owner()->ActiveSelf());
        // Two requests for the same clip take two channels, since neither asks to be unique.
        sfx->PlaySound("pop", 1);
        sfx->PlaySound("pop", 1);
        for (int i = 0; i < 2; ++i)
            rt.Step(kDt);
        EXPECT_TRUE(sfx->Sources()[0]->IsPlaying());
        EXPECT_TRUE(sfx->Sources()[1]->IsPlaying());

        auto* bgm = system->GetManager<Talvero::BgmManager>();
        ASSERT_EQ(bgm->Levels().size(), 2u);
        ASSERT_EQ(bgm->Levels()[0].m_bgmLevels.size(), 1u);
        const auto& track = bgm->Levels()[0].m_bgmLevels[0];
        EXPECT_EQ(track.m_name, "tune");
        EXPECT_EQ(track.m_loopCount, -1);
        EXPECT_TRUE(track.m_isFadeOnStart);
        EXPECT_FLOAT_EQ(track.m_fadeSpeed, 0.25f);
        system->OnChangeScene(0);
        // Eight frames are 0.5 s, past the 0.25 s that m_fadeSpeed holds the first track back.
        for (int i = 0; i < 8; ++i)
            rt.Step(kDt);
        EXPECT_EQ(bgm->SourceSound()->GetAudioName(), "tune");
        EXPECT_TRUE(bgm->SourceSound()->IsPlaying());
    }
    // The block has ended, so the runtime is gone before its assets are deleted.
    std::filesystem::remove_all(assets);
}

TEST(AudioSystem, SfxDataFromANameAlone) {
    Talvero::SfxData d("pop");
    EXPECT_EQ(d.m_sfxName, "pop");
    // 0 repeats means the sound plays once.
    EXPECT_EQ(d.m_loopCount, 0);
    EXPECT_EQ(d.m_delay, 0.0f);
    EXPECT_FALSE(d.m_isFadeOnPlay || d.m_shouldUnique || d.m_shouldStop);
}

// Under the engine: the music follows the scene index and the sound bank lives on across loads.
TEST(AudioSystem, RunsUnderTheEngineAcrossSceneLoads) {
    auto assets = MakeAssets({{"sfx/pop", 0.5f}, {"music/tune", 2.0f}, {"music/other", 2.0f}});
    std::filesystem::create_directories(assets / "resources" / "systems");
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "resources" / "systems" / "audio.json") << kAudioTemplate;
    // The order in this list gives the build indexes, 0 for "first" and 1 for "second", and these
    // indexes pick the music level.
    std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": ["first", "second"]})";
    std::ofstream(assets / "scenes" / "first.json")
        << R"({"objects": [{"name": "Engine", "scripts": [{"type": "TalEngine", "m_systemTemplates": ["systems/audio"]}]}]})";
    // This scene holds no engine, so what still runs after the load must have come over from the
    // first one.
    std::ofstream(assets / "scenes" / "second.json") << R"({"objects": [{"name": "Floor"}]})";
    {
        Platform::RuntimeOptions o;
        o.assetsDir = assets.string();
        Platform::Runtime rt(o);
        Platform::LogCapture log;
        ASSERT_TRUE(rt.LoadBuildList());
        ASSERT_TRUE(rt.LoadSceneNow("first"));
        auto* engine = Talvero::TalEngine::Instance();
        ASSERT_NE(engine, nullptr);
        auto* audio = engine->GetSystem<Talvero::AudioSystem>();
        ASSERT_NE(audio, nullptr);
        auto* sfx = audio->GetManager<Talvero::SfxManager>();
        auto* bgm = audio->GetManager<Talvero::BgmManager>();
        ASSERT_TRUE(sfx && bgm);
        sfx->SetVolume(1);
        // Full volume gives the later fade-out a known length: from 1 at 1 a second it takes about
        // a second.
        bgm->SetVolume(1);
        // Level 0 is chosen by hand here. The change to level 1 below has to come through the
        // engine, as the test does not call OnChangeScene again.
        audio->OnChangeScene(0);
        // Looped, because the half-second clip would otherwise be over long before the check after
        // the load.
        sfx->PlaySound("pop", -1);
        for (int i = 0; i < 8; ++i)
            rt.Step(kDt);
        EXPECT_TRUE(sfx->IsSoundPlaying("pop"));
        EXPECT_EQ(bgm->SourceSound()->GetAudioName(), "tune");

        rt.LoadScene("second");
        // 40 frames are 2.5 s, which leaves room for the old track to fade out and the new one to
        // start.
        for (int i = 0; i < 40; ++i)
            rt.Step(kDt);
        EXPECT_EQ(rt.ActiveScene().buildIndex, 1);
        // The manager pointer taken before the load is used again here, which is valid because the
        // audio tree survives the scene change.
        EXPECT_TRUE(sfx->IsSoundPlaying("pop"));
        EXPECT_EQ(bgm->CurrentLevel(), 1);
        EXPECT_EQ(bgm->SourceSound()->GetAudioName(), "other");
        EXPECT_TRUE(bgm->SourceSound()->IsPlaying());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    }
    std::filesystem::remove_all(assets);
}
