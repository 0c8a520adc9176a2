#pragma once
#include <vector>

#include "audio/IAudioManager.h"
#include "core/ISceneStarter.h"
#include "core/ISystem.h"
#include "platform/Script.h"

namespace Talvero {

// The global system that owns the audio managers on its object and below it.
class AudioSystem : public Platform::Script, public ISystem {
  public:
    // Collects the managers, inactive ones included, in hierarchy order, and initialises them.
    void InitSystem() override;
    void StartSystem(TalEngine&) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    // The first manager of type T, or null.
    template <class T> T* GetManager() const {
        for (IAudioManager* m : m_audioManagers)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
    const std::vector<IAudioManager*>& Managers() const { return m_audioManagers; }

  private:
    std::vector<IAudioManager*> m_audioManagers;
};

template <class M> M* ISceneStarter::FindAudioManager() const {
    auto* audio = FindSystem<AudioSystem>();
    return audio ? audio->GetManager<M>() : nullptr;
}

} // namespace Talvero
