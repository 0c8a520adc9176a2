#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "core/TalEngine.h"

namespace Talvero {

// What a scene controller sees of its scene starter.
class ISceneStarter {
  public:
    virtual ~ISceneStarter() = default;
    // The running engine; null when the scene runs without one.
    virtual TalEngine* Engine() const = 0;
    // The scene's controllers in the order they were collected.
    virtual const std::vector<ISceneController*>& Controllers() const = 0;

    // The first controller that is a T, or null.
    template <class T> T* GetController() const {
        for (ISceneController* c : Controllers())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // The engine's first system that is a T, or null (also when the scene runs without an engine).
    template <class T> T* FindSystem() const {
        TalEngine* engine = Engine();
        return engine ? engine->GetSystem<T>() : nullptr;
    }
    // The first persister that is a P, or null when there is no engine or persisters system.
    template <class P> P* FindPersister() const {
        TalEngine* engine = Engine();
        return engine ? engine->FindPersister<P>() : nullptr;
    }
    // The audio system's first manager that is an M, or null; defined in audio/AudioSystem.h.
    template <class M> M* FindAudioManager() const;
};

} // namespace Talvero
