/*
 * Gives tests pretend components and controllers that write what happens to them into one shared
 * string journal, plus helpers that build scenes and events in code. A CodeScene takes the number
 * of journaling controllers, Obj hangs labelled probes below its main object, and probes and
 * controllers then append lines to Calls() in the order they are called. Tests can so compare
 * whole call sequences. The journal is static and outlives each scene, so lines stay until a
 * caller clears it.
 */
#include "pretend_support.h"

#include "BuildPaths.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/ActivatorEv.h"

namespace PretendTest {

using namespace Talvero;

PLATFORM_REGISTER_SCRIPT(Probe);
PLATFORM_REGISTER_SCRIPT(PlainProbe);
PLATFORM_REGISTER_SCRIPT(AreaProvider);
PLATFORM_REGISTER_SCRIPT(ProbeGameController);

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// m_react and m_logAsks are not visited here, so a test sets them in code.
void Probe::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_label", m_label);
    v.Field("m_receivers", m_receivers);
    v.Field("m_reply", m_reply);
    v.Field("m_logOffers", m_logOffers);
    v.Field("m_logLifecycle", m_logLifecycle);
}

void Probe::Note(const std::string& what) {
    if (m_logLifecycle) Calls().push_back(m_label + "." + what);
}

void Probe::SetOwner(PtdObject* owner) {
    PtdComponentActive::SetOwner(owner);
    Note("Setup");
}

void Probe::InitComponent(ISceneStarter& starter, IGameController& controller) {
    PtdComponentActive::InitComponent(starter, controller);
    Note("InitObject");
}

void Probe::OnAwakeGame() {
    Note("OnAwakeGame");
}
void Probe::OnStartGame() {
    Note("OnStartGame");
}

void Probe::OnLoaded() {
    PtdComponentActive::OnLoaded();
    Note("OnLoad");
}

void Probe::Reinit() {
    PtdComponentActive::Reinit();
    Note("Reinit");
}

void Probe::UpdateComponent(float dt) {
    m_updated += dt;
}

// The offer is journaled before the active check, so an inactive probe still shows what it was
// offered. Activity is read after the base call, which sees the event first. Only the first
// matching receiver reacts: if receivers 1 and 2 both match, the journal gets "#1" and the loop
// ends. That line precedes m_react and the reply, so anything they journal follows it.
bool Probe::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    if (m_logOffers || m_logAsks) Calls().push_back(m_label + " offered " + ev.m_eventId + " " + ScopeName(scope));
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (size_t i = 0; i < m_receivers.size(); ++i) {
        if (!m_receivers[i].Matches(ev, scope)) continue;
        Calls().push_back(m_label + " got " + ev.m_eventId + "#" + std::to_string(i));
        if (m_react) m_react();
        if (m_reply.IsSendable()) BroadcastEvent(m_reply);
        return true;
    }
    return false;
}

void AreaProvider::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_area", m_area);
}

// Answers only for a record whose saved parent id equals this owner's id; without an owner, a
// parent entry or a match it yields nullopt.
std::optional<ParentAreaData> AreaProvider::ProvideData(const SaveObjectData& data) {
    std::string parent;
    if (!Owner() || !data.TryGetString(SaveKeys::Parent, parent) || parent != Owner()->ObjectId())
        return std::nullopt;
    return ParentAreaData{m_area};
}

void RecController::BeginInteraction(PtdObject& obj) {
    Calls().push_back(m_label + ".Begin " + obj.ObjectId());
}
void RecController::ProcessInteraction(PtdObject& obj) {
    Calls().push_back(m_label + ".Process " + obj.ObjectId());
}
void RecController::OnProcessedComponent(IComponent& comp) {
    Calls().push_back(m_label + ".Processed " + (comp.Owner() ? comp.Owner()->ObjectId() : std::string("?")));
}

void ProbeGameController::Fields(Platform::FieldVisitor& v) {
    PtdGameController::Fields(v);
    v.Field("m_controllerCount", m_controllerCount);
}

void ProbeGameController::InitObjectControllers() {
    // The journaling controllers stand in for the real ones, so indices and call orders are theirs.
    if (m_controllerCount == 0) {
        PtdGameController::InitObjectControllers();
        return;
    }
    // A count of 2 adds "ctl0" and "ctl1". The raw pointer is taken before the move hands
    // ownership to AddController, so m_recs only observes.
    for (int i = 0; i < m_controllerCount; ++i) {
        auto rec = std::make_unique<RecController>("ctl" + std::to_string(i));
        m_recs.push_back(rec.get());
        AddController(std::move(rec));
    }
}

// InitObjectControllers reads this count, so it must be set before that runs.
CodeScene::CodeScene(int controllers) : CodeStage("code") {
    controller->m_controllerCount = controllers;
}

PtdObject& CodeScene::Obj(const std::string& name, Platform::SceneObject* parent, bool saveable) {
    Platform::SceneObject* o = Platform::SceneObject::Create(name, parent ? parent : main);
    PtdObject& obj = o->AddComponent<PtdObject>();
    obj.m_isSaveable = saveable;
    o->AddComponent<Probe>().m_label = name;
    return obj;
}

Platform::SceneObject* CodeScene::Find(const std::string& pathFromMain) {
    return main->FindChild(pathFromMain);
}

// The path must lead to an object with a Probe, since both lookups are dereferenced directly.
Probe& CodeScene::ProbeOf(const std::string& path) {
    return *Find(path)->GetComponent<Probe>();
}

BaseReceiverEv Receiver(EventScope scope, std::string eventId, ComparisonType evType, std::string senderId,
                        ComparisonType senderType) {
    BaseReceiverEv r;
    r.m_type = scope;
    r.m_eventId = std::move(eventId);
    r.m_compareEvType = evType;
    r.m_senderId = std::move(senderId);
    r.m_compareSenderType = senderType;
    return r;
}

ActivatorEv Activator(EventScope scope, std::string eventId, bool flag) {
    ActivatorEv a;
    // Assigns just the receiver part, leaving the activator's own fields for the next line.
    static_cast<BaseReceiverEv&>(a) = Receiver(scope, std::move(eventId));
    a.m_flag = flag;
    return a;
}

std::string FixtureAssets() {
    return std::string(BuildPaths::Fixtures()) + "/pretend";
}

} // namespace PretendTest
