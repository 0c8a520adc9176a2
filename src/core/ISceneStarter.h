#pragma once
#include <vector>

#include "core/ISceneController.h"

namespace Talvero {

class TalEngine;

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
};

} // namespace Talvero
