#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pretend/BaseSenderEv.h"
#include "pretend/IDataProvider.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

class IComponent;
class IComponentController;
class PtdObject;
class SaveObjectData;

// What pretend objects and components see of their scene's game controller.
class IGameController {
  public:
    virtual ~IGameController() = default;

    // Objects taken out of their parent for dragging go under it.
    virtual Platform::UiRect* MainRoot() const = 0;
    virtual void RetainComponent(IComponent& comp) = 0;
    // Tells every controller except processor that it acted on comp.
    virtual void OnComponentProcessed(IComponentController* processor, IComponent& comp) = 0;
    virtual void BeginComponentInteraction(PtdObject& obj) = 0;
    virtual void ProcessComponentInteraction(PtdObject& obj) = 0;
    // Offers the event to every registered object; returns once all have been asked.
    virtual void BroadcastEvent(PtdObject* senderOwner, const BaseSenderEv& ev) = 0;
    // Saves the scene and leaves it for the named one.
    virtual void ToScene(const std::string& sceneId) = 0;
    // The registered object with exactly that id (case counts), or null.
    virtual PtdObject* GetObjectById(std::string_view id) const = 0;
    // The components that implement IDataProvider, in the order they were initialised.
    virtual const std::vector<IDataProvider<>*>& DataProviders() const = 0;

    // The first answer of the providers, in order, that serve T; nothing when none answers.
    template <class T> std::optional<T> GetProviderData(const SaveObjectData& componentData) const {
        for (IDataProvider<>* p : DataProviders()) {
            auto* typed = dynamic_cast<IDataProvider<T>*>(p);
            if (!typed) continue;
            if (std::optional<T> answer = typed->ProvideData(componentData)) return answer;
        }
        return std::nullopt;
    }
};

} // namespace Talvero
