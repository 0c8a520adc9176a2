#pragma once
#include <string_view>

#include "platform/Math.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// The body of a virtual joystick: movement events set a speed per axis (from the number after the
// receiver's event id, or a constant), and every frame the object moves by it, within limits.
class PtdPositionMoverReceiver : public PtdComponentActive, public IUpdateableComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    // A movement event sets its axis and still reports not handled; only the done event counts.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    // The number a sender appended to the receiver's event id: the sender's event id without as
    // many leading characters as the receiver's pattern has; 0 when that is no whole number.
    static int ReadNumber(const BaseSenderEv& ev, const BaseReceiverEv& receiver);

    BaseReceiverEv m_moveLeftEv;
    BaseReceiverEv m_moveRightEv;
    BaseReceiverEv m_moveUpEv;
    BaseReceiverEv m_moveDownEv;
    BaseReceiverEv m_moveDone;
    bool m_usingConstantSpeed = false;
    // UI units per second: x for horizontal events, y for vertical ones.
    Platform::Vec2 m_constantSpeed;
    // Speed per unit of the event's number; 0 is taken as 1.
    float m_moveRatio = 1;
    // Above 0: the largest step per frame on each axis, in UI units.
    float m_maxSpeed = 0;
    Platform::UiRect* m_objectToMove = nullptr;
    // (min, max) of the anchored position; an axis is limited only when neither end is 0.
    Platform::Vec2 m_xMoveLimit;
    Platform::Vec2 m_yMoveLimit;
    bool m_isOtherObjectToMove = false;
    Platform::UiRect* m_otherObjectToMove = nullptr;
    float m_otherObjectSpeedRatio = 1;

    float movementHor = 0;
    float movementVer = 0;

  private:
    float Value(const BaseSenderEv& ev, const BaseReceiverEv& receiver, bool horizontal) const;
    // Moves one axis of the object and returns how far it actually went.
    static float MoveAxis(float pos, float step, Platform::Vec2 limit, float& moved);
};

} // namespace Talvero
