#pragma once
#include <string>

#include "platform/UiRect.h"
#include "pretend/BaseSenderEv.h"

namespace Talvero {

class ICollider;

// A named collider area of an object.
struct ColliderData {
    std::string m_id;
    Platform::UiRect* m_area = nullptr;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_id", m_id);
        v.Field("m_area", m_area);
    }
};

// One overlap found after a drop: the dropped object's collider and area, and the ones it hit.
struct OnCollideData {
    ICollider* m_collider = nullptr;
    ColliderData m_colliderData;
    ICollider* m_otherCollider = nullptr;
    ColliderData m_otherColliderData;
};

// A collision trigger's event with the overlap that fired it; built in code, never edited.
class CollisionSenderEv : public BaseSenderEv {
  public:
    OnCollideData m_data;

    CollisionSenderEv() = default;
    CollisionSenderEv(const BaseSenderEv& ev, OnCollideData data)
        : BaseSenderEv(ev), m_data(std::move(data)) {}
};

} // namespace Talvero
