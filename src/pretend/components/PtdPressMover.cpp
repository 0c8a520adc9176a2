/*
 * Forwards the press start and press end of the owner's gesture handler as two configurable
 * events. Without an owner nothing is registered, and the component stays silent.
 */
#include "pretend/components/PtdPressMover.h"

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdObject.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPressMover);

void PtdPressMover::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_onPressBeginEv", m_onPressBeginEv);
    v.Field("m_onPressEndEv", m_onPressEndEv);
}

void PtdPressMover::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    PtdObject* owner = Owner();
    if (!owner) return;
    // Has to come before Gestures(), whose result is dereferenced straight away.
    owner->InitGestureHandler();
    CGestureHandler& gestures = *owner->Gestures();
    gestures.SetPressable();
    // Activity is checked at the moment of the press, not at registration, so switching the
    // component on or off later takes effect without registering again.
    gestures.OnStartPressListeners() += {this, kBegin, [this] {
                                             if (IsActive()) BroadcastEvent(m_onPressBeginEv);
                                         }};
    gestures.OnEndPressListeners() += {this, kEnd, [this](float) {
                                           if (IsActive()) BroadcastEvent(m_onPressEndEv);
                                       }};
}

} // namespace Talvero
