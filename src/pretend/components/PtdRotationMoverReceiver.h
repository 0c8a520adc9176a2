#pragma once
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Turns an object by the number after the receiver's event id: the angle is set, not added, so
// a joystick's distance from its start reads as a tilt.
class PtdRotationMoverReceiver : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    BaseReceiverEv m_rotateLeftEv;
    BaseReceiverEv m_rotateRightEv;
    BaseReceiverEv m_rotationResetEv;
    Platform::UiRect* m_objectToRotate = nullptr;
    // Above 0: the largest angle in degrees.
    int m_maxRotation = 0;
    // Degrees per unit of the event's number; 0 is taken as 1.
    float m_rotationRatio = 1;

  private:
    void Rotate(const BaseSenderEv& ev, const BaseReceiverEv& receiver, float sign);
};

} // namespace Talvero
