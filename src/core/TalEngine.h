#pragma once
#include <vector>

#include "core/CMessenger.h"
#include "core/GamePersisters.h"
#include "core/ISystem.h"
#include "platform/Script.h"

namespace Platform {
class ObjectTemplate;
class Runtime;
} // namespace Platform

namespace Talvero {

// The engine object of the first scene. It creates the global systems from its templates (each
// initialised right after it is created), starts them, updates them every frame, tells them about
// every scene load, and lives, with its systems below it, for the whole run. A second engine
// object (the first scene entered again) removes itself.
class TalEngine : public Platform::Script {
  public:
    // The one live engine; null until the first engine object is created.
    static TalEngine* Instance() { return s_instance; }

    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // The first system that is a T (the class itself, a subclass or an implemented interface), or null.
    template <class T> T* GetSystem() const {
        for (ISystem* s : m_systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<ISystem*>& Systems() const { return m_systems; }
    // The first persister that is a P in the persisters system, or null when there is none.
    template <class P> P* FindPersister() const {
        auto* persisters = GetSystem<GamePersisters>();
        return persisters ? persisters->GetPersister<P>() : nullptr;
    }

    void AddGlobalObserver(IObserver<>* observer) { m_globalMessenger.AddObserver(observer); }
    bool RemoveGlobalObserver(IObserver<>* observer) { return m_globalMessenger.RemoveObserver(observer); }
    template <class T> void BroadcastGlobalEvent(const T& ev) { m_globalMessenger.BroadcastMessage(ev); }
    CMessenger& GlobalMessenger() { return m_globalMessenger; }

    // Editor data: one template per global system, in creation order.
    std::vector<Platform::ObjectTemplate*> m_systemTemplates;

  private:
    void CreateSystems();
    void OnSceneLoaded(int buildIndex);
    void KeepAlive();

    static TalEngine* s_instance;

    std::vector<ISystem*> m_systems;
    CMessenger m_globalMessenger;
    bool m_isDuplicate = false;
    bool m_kept = false;
    Platform::Runtime* m_runtime = nullptr;
    int m_sceneListener = 0;
};

} // namespace Talvero
