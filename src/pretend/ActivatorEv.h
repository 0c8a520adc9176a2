#pragma once
#include "platform/SceneObject.h"
#include "pretend/BaseReceiverEv.h"

namespace Talvero {

// Switches a component on (m_flag true) or off.
class ActivatorEv : public BaseReceiverEv {
  public:
    bool m_flag = false;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_flag", m_flag);
    }
};

class VisibilityEv : public ActivatorEv {
  public:
    // will toggle visibility of other object if it's not null, otherwise will do it for the parent
    // where this component is attached to
    Platform::SceneObject* m_otherObject = nullptr;

    void Fields(Platform::FieldVisitor& v) override {
        ActivatorEv::Fields(v);
        v.Field("m_otherObject", m_otherObject);
    }
};

} // namespace Talvero
