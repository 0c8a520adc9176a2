#pragma once
#include <string>
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

class ScreenCaptureEv : public BaseReceiverEv {};

// Saves a screenshot on a matching receiver: the finished frame goes to the device's pictures
// under a name that starts with m_fileName.
class PtdScreenCapture : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<ScreenCaptureEv> m_captureEvs;
    std::string m_fileName = "larkmoor_";
};

} // namespace Talvero
