#include "audio/AudioSystem.h"

#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AudioSystem);

SfxManager* FindSoundManager(ISceneStarter& sceneStarter) {
    TalEngine* engine = sceneStarter.Engine();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    return audio ? audio->GetManager<SfxManager>() : nullptr;
}

void AudioSystem::InitSystem() {
    m_audioManagers.clear();
    if (Owner()) Owner()->GetComponentsInChildren(m_audioManagers, true);
    for (IAudioManager* m : m_audioManagers)
        m->InitAudioManager();
}

void AudioSystem::UpdateSystem(float dt) {
    for (IAudioManager* m : m_audioManagers)
        m->UpdateAudio(dt);
}

void AudioSystem::OnChangeScene(int index) {
    for (IAudioManager* m : m_audioManagers)
        m->OnChangeScene(index);
}

} // namespace Talvero
