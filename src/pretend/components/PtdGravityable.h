#pragma once
#include "platform/Math.h"
#include "pretend/CollisionData.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// Lets its object fall after a drop. Speeds are in units per second, positive downward; gravity
// is added once per frame, not per second, so a fall speeds up faster at higher frame rates.
class PtdGravityable : public PtdComponentBase, public IGravityable {
  public:
    static constexpr float m_initialSpeed = 120;
    static constexpr float m_gravitySpeed = 60;
    static constexpr float m_minSpeedToBounce = 900;
    // Gap between the bottom edge and the screen's bottom after a push back up.
    static constexpr float m_minDistanceFromBottom = 10;
    static constexpr float m_minSpeedToPushUp = 500;
    // Sideways speed of a push back in from the left or right.
    static constexpr float m_backSpeed = 350;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    Platform::UiRect* GroundedArea() const override;
    Platform::Rect GroundBound() const override;
    bool ShouldFall() const override { return m_shouldFall; }
    // Writing false also restarts the speed and forgets the landing.
    void SetShouldFall(bool shouldFall) override;
    bool BeganLanded() const override { return m_beganLanded; }
    // Starts a push back up when the object hangs off the screen, or a bounce on a hard landing.
    void SetBeganLanded(bool beganLanded) override;
    void OnFalling(float dt) override;
    bool HasGrounded(float dt) override;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    bool ShouldBounce() const { return m_shouldBounce; }
    // The y at which the running bounce or push ends.
    float BounceEndY() const { return m_posY; }
    Platform::UiRect* GroundArea() const { return m_groundArea; }

    // if defined, then will use this RT as the grounded area checking, otherwise will try to get
    // component RT in where this comp is attached to
    bool m_useOtherArea = false;
    // The area tested against grounds when m_useOtherArea is set; made at init.
    RuntimeColliderData m_otherArea;

  private:
    Platform::UiRect* m_groundArea = nullptr;
    // Made once, even if the component is initialised again.
    Platform::UiRect* m_generated = nullptr;
    bool m_shouldFall = false;
    bool m_beganLanded = false;
    bool m_shouldBounce = false;
    float m_speed = m_initialSpeed;
    float m_posY = 0;
};

} // namespace Talvero
