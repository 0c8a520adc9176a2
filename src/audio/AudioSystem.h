#pragma once
#include <vector>

#include "audio/IAudioManager.h"
#include "core/ISystem.h"
#include "platform/Script.h"

namespace Talvero {

class ISceneStarter;
class SfxManager;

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

// The sound manager of the running engine's audio system, or null when there is none (a scene
// run without the engine); looked up once by the components that play sounds.
SfxManager* FindSoundManager(ISceneStarter& sceneStarter);

} // namespace Talvero
