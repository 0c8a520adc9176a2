/*
 * Runs a scene from lookup of its persisters to the move to another scene. Starting creates the
 * controllers first, then registers and initialises the objects, then loads saved state before the
 * start calls. After that each frame updates the controllers before the objects. Retained
 * components, interactions and processed reports are passed on to the controllers in creation
 * order, while broadcasts go through the listener index over the registered objects. Controllers
 * have to exist before components are retained, because a component is not offered again to one
 * added later.
 */
#include "pretend/PtdGameController.h"

#include <algorithm>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/TalEngine.h"
#include "platform/FieldVisitor.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/Trace.h"
#include "platform/UiRect.h"
#include "pretend/Debugger.h"
#include "pretend/PtdCollisionController.h"
#include "pretend/PtdDestructionController.h"
#include "pretend/PtdDrawingController.h"
#include "pretend/PtdGroundController.h"
#include "pretend/PtdLayerController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdGameController);

PtdGameController::PtdGameController() = default;

PtdGameController::~PtdGameController() = default;

void PtdGameController::Fields(Platform::FieldVisitor& v) {
    v.Field("m_screenId", m_screenId);
    v.Field("m_mainScreen", m_mainScreen);
    v.Field("m_objectRoot", m_objectRoot);
    v.Field("m_layerGroup", m_layerGroup);
}

void PtdGameController::InitSceneController(ISceneStarter& sceneStarter) {
    m_ptdSystem = sceneStarter.FindSystem<PtdSystem>();
    m_persisters = sceneStarter.FindSystem<GamePersisters>();
    m_persister = sceneStarter.FindPersister<PtdPersister>();
    if (!m_persister) {
        Platform::Log::Warning("ptd game controller of " + m_screenId +
                               " has no ptd persister, scene state is not kept");
        return;
    }
    m_persister->SetSceneData(m_screenId);
}

void PtdGameController::StartSceneController(ISceneStarter& sceneStarter) {
    InitObjectControllers();
    InitObjects(sceneStarter);
    StartGame();
}

void PtdGameController::InitObjectControllers() {
    // In this order, as each exists: collision (given this controller), ground (given this
    // controller), destruction (given this controller), layer (given m_layerGroup), drawing.
    AddController(std::make_unique<PtdCollisionController>(*this));
    AddController(std::make_unique<PtdGroundController>(*this));
    AddController(std::make_unique<PtdDestructionController>(*this));
    AddController(std::make_unique<PtdLayerController>(m_layerGroup));
    AddController(std::make_unique<PtdDrawingController>());
}

void PtdGameController::AddController(std::unique_ptr<IComponentController> controller) {
    if (controller) m_controllers.push_back(std::move(controller));
}

void PtdGameController::InitObjects(ISceneStarter& sceneStarter) {
    if (!m_mainScreen) {
        Platform::Log::Error("ptd game controller of " + m_screenId + " has no main screen");
        return;
    }
    std::vector<PtdObject*> found = m_mainScreen->GetComponentsInChildren<PtdObject>(true);
    for (PtdObject* obj : found) {
        obj->Setup();
        obj->OnAwakeGame();
        // The id is read only after Setup and OnAwakeGame, so a duplicate has run both by now. The
        // first holder keeps the id; the duplicate enters no list and gets no init, load, start,
        // update, save or broadcast from here.
        if (m_objects.contains(obj->ObjectId())) {
            Platform::Log::Error(std::string(kDuplicateIdHead) + obj->Name() + std::string(kDuplicateIdTail));
            continue;
        }
        m_objects.emplace(obj->ObjectId(), obj);
        m_objectOrder.push_back(obj);
        if (obj->m_isSaveable) m_saveableObjects.push_back(obj);
    }
    // A second pass, so that during InitObject every registered object can already be found by id,
    // whatever its place in the order.
    for (PtdObject* obj : m_objectOrder)
        obj->InitObject(sceneStarter, *this);
}

void PtdGameController::StartGame() {
    // Loading comes first so that OnStartGame runs on restored state.
    Load();
    for (PtdObject* obj : m_objectOrder)
        obj->OnStartGame();
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->OnStartGame();
}

void PtdGameController::Load() {
    for (PtdObject* obj : m_saveableObjects) {
        // Without a persister or a stored record the object still gets OnLoad, with a new record
        // that holds just its id.
        SaveObjectData* stored = m_persister ? m_persister->GetObjectData(obj->ObjectId()) : nullptr;
        // Both branches give a temporary, so the object receives a copy and not the persister's
        // own record.
        obj->OnLoad(stored ? *stored : SaveObjectData(obj->ObjectId()));
    }
}

void PtdGameController::UpdateSceneController(float dt) {
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->UpdateController(dt);
    for (size_t i = 0; i < m_objectOrder.size(); ++i)
        m_objectOrder[i]->UpdateObject(dt);
    // Checked after the updates, so the save includes this frame's changes.
    if (Platform::Input::GetKeyDown(Platform::KeyCode::S)) Save();
}

void PtdGameController::Save() {
    if (!m_persister) return;
    // Clearing first drops records of objects that stopped being saveable since registration: they
    // are still in the list, but the flag is tested again below. An object that became saveable
    // later is not in the list and is not written.
    m_persister->ClearSaveables();
    for (PtdObject* obj : m_saveableObjects)
        if (obj->m_isSaveable) m_persister->SetObjectData(obj->OnSave());
    // Comes last so that the files include the records just set.
    if (m_persisters) m_persisters->SaveAll();
}

void PtdGameController::ToScene(const std::string& sceneId) {
    // Saved before the exit calls, so what a controller changes in OnExitGame is not part of this
    // save.
    Save();
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->OnExitGame();
    Platform::Runtime::Current().LoadScene(sceneId);
}

PtdObject* PtdGameController::GetObjectById(std::string_view id) const {
    // The map's hash and comparison accept a string_view, so the lookup builds no temporary
    // string.
    auto it = m_objects.find(id);
    return it == m_objects.end() ? nullptr : it->second;
}

void PtdGameController::RetainComponent(IComponent& comp) {
    if (auto* provider = dynamic_cast<IDataProvider<>*>(&comp)) {
        // A provider retained twice is listed once, but the controllers below are called each time
        // and have to handle repeats themselves.
        if (std::find(m_dataProviders.begin(), m_dataProviders.end(), provider) == m_dataProviders.end())
            m_dataProviders.push_back(provider);
    }
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->RetainComponent(comp);
}

void PtdGameController::OnComponentProcessed(IComponentController* processor, IComponent& comp) {
    // The reporting controller is skipped: when the destruction controller passes itself, the
    // other four of the standard five are told. A null processor skips none.
    for (size_t i = 0; i < m_controllers.size(); ++i)
        if (m_controllers[i].get() != processor) m_controllers[i]->OnProcessedComponent(comp);
}

void PtdGameController::BeginComponentInteraction(PtdObject& obj) {
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->BeginInteraction(obj);
}

void PtdGameController::ProcessComponentInteraction(PtdObject& obj) {
    for (size_t i = 0; i < m_controllers.size(); ++i)
        m_controllers[i]->ProcessInteraction(obj);
}

void PtdGameController::BroadcastEvent(PtdObject* senderOwner, const BaseSenderEv& ev) {
    // An unsendable event stops here, before it reaches the log, the trace or the index.
    if (!ev.IsSendable()) return;
    if (Debugger::IsListening())
        Debugger::Log("PtdGameController",
                      "SENDING " + ev.m_eventId + ", by PTDOBJECT with ID : " + ev.m_senderId);
    // Scripted runs check the broadcasts through the platform's event trace.
    Platform::Trace::Event(ev.m_eventId);
    // Only the components with a receiver that can match; a receiver may broadcast in turn, and
    // that dispatch completes first.
    m_listeners.Offer(m_objectOrder, senderOwner, ev);
}

} // namespace Talvero
