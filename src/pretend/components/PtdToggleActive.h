#pragma once
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

// Flips the active flag of its pretend object's scene object on a matching receiver.
class PtdToggleActive : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<BaseReceiverEv> m_toggleEvs;
};

} // namespace Talvero
