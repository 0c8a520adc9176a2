#pragma once
#include "platform/Math.h"
#include "pretend/IComponent.h"

namespace Platform {
class UiRect;
}

namespace Talvero {

// A component whose object falls after a drop until it lands on a ground.
class IGravityable : public virtual IComponent {
  public:
    // The rectangle that is moved while falling.
    virtual Platform::UiRect* GroundedArea() const = 0;
    // The area tested against grounds, against the root (centre-based).
    virtual Platform::Rect GroundBound() const = 0;
    // Set while the object falls or settles.
    virtual bool ShouldFall() const = 0;
    virtual void SetShouldFall(bool shouldFall) = 0;
    // Set once the object touched a ground during this fall.
    virtual bool BeganLanded() const = 0;
    virtual void SetBeganLanded(bool beganLanded) = 0;
    // One falling step.
    virtual void OnFalling(float dt) = 0;
    // One settling step; true once the object has come to rest.
    virtual bool HasGrounded(float dt) = 0;
};

} // namespace Talvero
