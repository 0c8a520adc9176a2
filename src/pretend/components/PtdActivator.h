#pragma once
#include "pretend/ActivatorEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

// Shows or hides a scene object on its receiver: the receiver's other object, or else the scene
// object of its own pretend object.
class PtdActivator : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    VisibilityEv m_visibilityEv;
};

} // namespace Talvero
