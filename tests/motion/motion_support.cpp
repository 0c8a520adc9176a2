#include "motion_support.h"

#include "platform/UiRect.h"

namespace MotionTest {

using namespace Talvero;

bool Recorder::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    m_heard.push_back(ev.m_senderId + "/" + ev.m_eventId);
    return false;
}

CodeScene::CodeScene() {
    canvas = Platform::SceneObject::Create("Canvas");
    Platform::SceneObject* starterObj = Platform::SceneObject::Create("Starter", canvas);
    Platform::SceneObject* controllerObj = Platform::SceneObject::Create("Controller", canvas);
    main = Platform::SceneObject::Create("Main", canvas);
    controller = &controllerObj->AddComponent<PtdGameController>();
    controller->m_screenId = "motion";
    controller->m_mainScreen = main;
    controller->m_objectRoot = &main->Rect();
    starterObj->AddComponent<SceneStarter>().m_sceneControllerObjs = {controllerObj};
    ear = &Obj<Recorder>("Ear");
}

BaseReceiverEv Receiver(std::string senderId, std::string eventId, ComparisonType evType) {
    BaseReceiverEv r;
    r.m_type = EventScope::Global;
    r.m_senderId = std::move(senderId);
    r.m_compareSenderType = ComparisonType::Match;
    r.m_eventId = std::move(eventId);
    r.m_compareEvType = evType;
    return r;
}

namespace {
Platform::PointerEventData Data(Platform::Vec2 p, Platform::Vec2 delta = {}) {
    Platform::PointerEventData d;
    d.position = p;
    d.delta = delta;
    return d;
}
} // namespace

void Finger::Down(Platform::Vec2 p) {
    last = p;
    trigger.OnPointerDown(Data(p));
    trigger.OnBeginDrag(Data(p));
}

void Finger::Move(Platform::Vec2 p) {
    trigger.OnDrag(Data(p, p - last));
    last = p;
}

void Finger::Up() {
    trigger.OnPointerUp(Data(last));
    trigger.OnPointerClick(Data(last));
    trigger.OnEndDrag(Data(last));
}

} // namespace MotionTest
