/*
 * Passes initialisation, updates and scene changes on to the audio managers in the order they were
 * collected. InitSystem must run first: until then the list is empty.
 */
#include "audio/AudioSystem.h"

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(AudioSystem);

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
