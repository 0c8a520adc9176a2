#pragma once
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "platform/EventTrigger.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/ear_support.h"
#include "support/stage_support.h"

namespace MotionTest {

// Journals every event its object is offered as "sender/event".
using Recorder = TestSupport::EventJournal;

// A pretend scene built in code: a canvas with a scene starter, the game controller, the main
// screen with a recording pretend object "Ear" under it. Start() runs the first frame.
struct CodeScene : TestSupport::CodeStage<Talvero::PtdGameController> {
    Recorder* ear;

    CodeScene();
    // A pretend object under parent (the main screen when null) carrying T; returns the component.
    template <class T> T& Obj(const std::string& name, Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = Platform::SceneObject::Create(name, parent ? parent : main);
        o->AddComponent<Talvero::PtdObject>();
        return o->AddComponent<T>();
    }
    // Sends an event from nowhere in particular: every object hears it in Global scope.
    void Send(const std::string& senderId, const std::string& eventId) {
        controller->BroadcastEvent(nullptr, Talvero::BaseSenderEv(senderId, eventId));
    }

    // A power of two, so sums of frame times are exact.
    static constexpr float kDt = 1.0f / 16.0f;
};

// A receiver of events from another object: sender id and event id compared as given.
Talvero::BaseReceiverEv Receiver(std::string senderId, std::string eventId,
                                 Talvero::ComparisonType evType = Talvero::ComparisonType::Match);

// Drives the pointer events of one object's event trigger, as the input layer orders them.
struct Finger {
    Platform::EventTrigger& trigger;
    Platform::Vec2 last;

    void Down(Platform::Vec2 p);
    void Move(Platform::Vec2 p);
    void Up();
};

} // namespace MotionTest
