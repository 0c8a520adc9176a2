/*
 * Builds the controller list from the listed scene objects in Start and then passes every frame to
 * it in that order. A listed entry that is null or has no controller is logged and skipped, so the
 * others still run.
 */
#include "core/SceneStarter.h"

#include <algorithm>
#include <string>

#include "core/TalEngine.h"
#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(SceneStarter);

void SceneStarter::Fields(Platform::FieldVisitor& v) {
    v.Field("m_sceneControllerObjs", m_sceneControllerObjs);
}

void SceneStarter::Start() {
    // Set before any controller runs, so that the lookups of ISceneStarter already work during
    // initialisation. It stays null when no engine exists.
    m_engine = TalEngine::Instance();
    for (Platform::SceneObject* obj : m_sceneControllerObjs) {
        ISceneController* controller = obj ? obj->GetComponent<ISceneController>() : nullptr;
        if (!controller) {
            Platform::Log::Error(std::string(kNotAControllerHead) +
                                 (obj ? obj->ToString() : std::string("null")) +
                                 std::string(kNotAControllerTail));
            continue;
        }
        // An object listed twice still yields one controller.
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
            m_controllers.push_back(controller);
    }
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->InitSceneController(*this);
    // Starting waits until the loop above is done, so a controller can rely here on the others
    // being initialised.
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->StartSceneController(*this);
}

void SceneStarter::Update(float dt) {
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->UpdateSceneController(dt);
}

} // namespace Talvero
