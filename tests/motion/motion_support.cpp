/*
 * Sets up the code scene's frame time and journal and turns finger gestures into pointer events,
 * keeping each position so that the next move can work out its delta.
 */
#include "motion_support.h"

#include "platform/UiRect.h"

namespace MotionTest {

using namespace Talvero;

CodeScene::CodeScene() : CodeStage("motion") {
    dt = kDt;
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

// A lift happens where the finger last was, and the click comes between the pointer-up and the end
// of the drag.
void Finger::Up() {
    trigger.OnPointerUp(Data(last));
    trigger.OnPointerClick(Data(last));
    trigger.OnEndDrag(Data(last));
}

} // namespace MotionTest
