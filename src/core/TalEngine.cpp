/*
 * Creates the systems once from the templates, as children of the engine's object, and passes
 * frames and scene loads to them in template order. The first engine to awake claims s_instance; a
 * later one only marks itself a duplicate and asks for its own destruction, so it never creates
 * systems or a listener.
 */
#include "core/TalEngine.h"

#include <string>

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(TalEngine);

TalEngine* TalEngine::s_instance = nullptr;

void TalEngine::Fields(Platform::FieldVisitor& v) {
    v.Field("m_systemTemplates", m_systemTemplates);
}

void TalEngine::Awake() {
    if (s_instance) {
        // The first scene was entered again: the running engine and its systems stay as they are.
        m_isDuplicate = true;
        Platform::Runtime::Current().Destroy(Owner());
        return;
    }
    s_instance = this;
    m_runtime = &Platform::Runtime::Current();
    CreateSystems();
    // Registered after CreateSystems, so no system is told of a scene load before it has been
    // started.
    m_sceneListener = m_runtime->AddSceneLoadedListener(
        [this](const Platform::SceneInfo& scene) { OnSceneLoaded(scene.buildIndex); });
    KeepAlive();
}

void TalEngine::CreateSystems() {
    for (size_t i = 0; i < m_systemTemplates.size(); ++i) {
        Platform::ObjectTemplate* tmpl = m_systemTemplates[i];
        if (!tmpl) {
            Platform::Log::Error("system template " + std::to_string(i) + " of the engine is missing");
            continue;
        }
        Platform::SceneObject* obj = Platform::Instantiate(*tmpl, Owner());
        ISystem* system = obj ? obj->GetComponent<ISystem>() : nullptr;
        if (!system) {
            Platform::Log::Error("system template " + tmpl->Path() + " has no system script");
            continue;
        }
        // During this call m_systems holds only the systems of earlier templates, so template
        // order decides what a system can find while it initialises.
        system->InitSystem();
        m_systems.push_back(system);
    }
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->StartSystem(*this);
}

void TalEngine::KeepAlive() {
    // Does nothing before m_runtime is set or after the first successful call, so repeated calls
    // are harmless.
    if (m_kept || !m_runtime) return;
    m_kept = true;
    m_runtime->KeepAcrossLoads(Owner());
}

void TalEngine::Update(float dt) {
    if (m_isDuplicate) return;
    // Index loop: the list is read afresh at every step.
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->UpdateSystem(dt);
}

void TalEngine::OnSceneLoaded(int buildIndex) {
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->OnChangeScene(buildIndex);
}

void TalEngine::OnDestroy() {
    // A duplicate must leave s_instance alone, since it points to the engine that keeps running.
    if (m_isDuplicate || s_instance != this) return;
    // Only happens when the runtime itself goes away (end of the run, or a test).
    if (m_runtime && Platform::Runtime::CurrentOrNull() == m_runtime)
        m_runtime->RemoveSceneLoadedListener(m_sceneListener);
    m_systems.clear();
    s_instance = nullptr;
}

} // namespace Talvero
