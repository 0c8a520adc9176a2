#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ISceneController.h"
#include "platform/Script.h"
#include "pretend/IComponentController.h"
#include "pretend/IGameController.h"
#include "pretend/PtdEventListeners.h"

namespace Platform {
class SceneObject;
class UiRect;
} // namespace Platform

namespace Talvero {

class GamePersisters;
class PtdPersister;
class PtdSystem;

// The game controller of a pretend scene: it registers the scene's pretend objects, runs their
// lifecycle, owns the component controllers, dispatches events between objects, restores the
// saved state of saveable objects at start and saves it when the scene is left.
class PtdGameController : public Platform::Script, public ISceneController, public IGameController {
  public:
    // Around the name of an object whose id is already registered.
    static constexpr std::string_view kDuplicateIdHead = "ptd object with game object name = ";
    static constexpr std::string_view kDuplicateIdTail = " already exists";

    PtdGameController();
    ~PtdGameController() override;

    void Fields(Platform::FieldVisitor& v) override;

    // ISceneController
    void InitSceneController(ISceneStarter& sceneStarter) override;
    void StartSceneController(ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    // IGameController
    Platform::UiRect* MainRoot() const override { return m_objectRoot; }
    void RetainComponent(IComponent& comp) override;
    void OnComponentProcessed(IComponentController* processor, IComponent& comp) override;
    void BeginComponentInteraction(PtdObject& obj) override;
    void ProcessComponentInteraction(PtdObject& obj) override;
    void BroadcastEvent(PtdObject* senderOwner, const BaseSenderEv& ev) override;
    void ToScene(const std::string& sceneId) override;
    PtdObject* GetObjectById(std::string_view id) const override;
    const std::vector<IDataProvider<>*>& DataProviders() const override { return m_dataProviders; }

    // Writes the saveable objects into the scene's record and every persister file.
    void Save();

    // Who the scene's broadcasts are offered to.
    const PtdEventListeners& Listeners() const { return m_listeners; }
    // The registered objects in registration order.
    const std::vector<PtdObject*>& Objects() const { return m_objectOrder; }
    const std::vector<PtdObject*>& SaveableObjects() const { return m_saveableObjects; }
    const std::vector<std::unique_ptr<IComponentController>>& Controllers() const { return m_controllers; }
    // The first controller that is a T, or null.
    template <class T> T* GetController() const {
        for (const auto& c : m_controllers)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Editor data.
    std::string m_screenId;
    Platform::SceneObject* m_mainScreen = nullptr;
    Platform::UiRect* m_objectRoot = nullptr;
    Platform::UiRect* m_layerGroup = nullptr;

  protected:
    // Creates the component controllers; their order is the order of every controller call.
    virtual void InitObjectControllers();
    void AddController(std::unique_ptr<IComponentController> controller);
    void InitObjects(ISceneStarter& sceneStarter);
    void StartGame();
    void Load();

  private:
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, PtdObject*, IdHash, std::equal_to<>> m_objects;
    std::vector<PtdObject*> m_objectOrder;
    PtdEventListeners m_listeners;
    std::vector<PtdObject*> m_saveableObjects;
    std::vector<std::unique_ptr<IComponentController>> m_controllers;
    std::vector<IDataProvider<>*> m_dataProviders;
    PtdSystem* m_ptdSystem = nullptr;
    GamePersisters* m_persisters = nullptr;
    PtdPersister* m_persister = nullptr;
};

} // namespace Talvero
