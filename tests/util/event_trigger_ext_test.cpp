/*
 * Checks how listeners are attached to an event trigger and what a later click then calls. Both
 * tests start a runtime before creating a scene object, register callbacks through the
 * UiEventTriggerExt helpers, and raise the click by calling OnPointerClick directly. The callbacks
 * write to locals captured by reference, so those locals show which listeners ran, how often and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventTrigger.h"
#include "platform/Runtime.h"
#include "util/UiEventTriggerExt.h"

using namespace Talvero;
using Platform::EventTriggerType;
using Platform::PointerEventCallback;

TEST(UiEventTriggerExtTest, SameCallbackTwiceIsRegisteredOnceAndKindsGetTheirOwnEntries) {
    Platform::Runtime rt{Platform::RuntimeOptions{"", {1280, 720}}};
    auto& trigger = Platform::SceneObject::Create("Button")->AddComponent<Platform::EventTrigger>();
    std::vector<std::string> calls;
    int owner = 0;
    PointerEventCallback click(&owner, 1,
                               [&](const Platform::PointerEventData&) { calls.push_back("click"); });
    PointerEventCallback other(&owner, 2,
                               [&](const Platform::PointerEventData&) { calls.push_back("other"); });
    PointerEventCallback drag(&owner, 1, [&](const Platform::PointerEventData&) { calls.push_back("drag"); });

    UiEventTriggerExt::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, click);
    UiEventTriggerExt::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, click);
    UiEventTriggerExt::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, other);
    UiEventTriggerExt::AddEventTriggerListener(trigger, EventTriggerType::Drag, drag);

    // Four calls leave two entries, in the order their kinds first came: the second click adds
    // nothing, so PointerClick holds click and other. The assert stops the test before a missing
    // entry is indexed.
    ASSERT_EQ(trigger.Triggers().size(), 2u);
    EXPECT_EQ(trigger.Triggers()[0].eventID, EventTriggerType::PointerClick);
    EXPECT_EQ(trigger.Triggers()[0].callback.Count(), 2u);
    EXPECT_EQ(trigger.Triggers()[1].eventID, EventTriggerType::Drag);
    EXPECT_EQ(trigger.Triggers()[1].callback.Count(), 1u);

    // Registering again moves the callback behind the others of its entry.
    UiEventTriggerExt::AddEventTriggerListener(trigger, EventTriggerType::PointerClick, click);
    Platform::PointerEventData data;
    trigger.OnPointerClick(data);
    // The list went from click, other to other, click, so one event runs both once in the new
    // order. The drag callback stays silent because its entry is of another kind.
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "click"}));
}

TEST(UiEventTriggerExtTest, AClickListenerBringsItsTriggerAndIsKeptOncePerTarget) {
    Platform::Runtime rt{Platform::RuntimeOptions{"", {1280, 720}}};
    Platform::SceneObject* button = Platform::SceneObject::Create("Button");
    int clicks = 0;
    int owner = 0;
    UiEventTriggerExt::AddClickListener(*button, &owner, 0, [&] { ++clicks; });
    // This lambda is a separate object from the one above, so only the shared owner and the number
    // 0 can mark the two as the same listener.
    UiEventTriggerExt::AddClickListener(*button, &owner, 0, [&] { ++clicks; });
    ASSERT_EQ(button->GetComponents<Platform::EventTrigger>().size(), 1u);
    Platform::PointerEventData data;
    button->GetComponent<Platform::EventTrigger>()->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
}
