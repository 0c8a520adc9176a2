#pragma once
#include <vector>

#include "pretend/CollisionSenderEv.h"
#include "pretend/IComponent.h"

namespace Talvero {

// A component with named areas that the collision controller tests after a drop.
class ICollider : public virtual IActiveComponent {
  public:
    // The areas, in order.
    virtual const std::vector<ColliderData>& Colliders() const = 0;
    // Asked for every overlapping pair of areas; true when the collider acted on it (the drop is
    // then settled).
    virtual bool ShouldCollide(const OnCollideData& collideData) = 0;
};

} // namespace Talvero
