#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Platform {
class Text;
}

namespace Talvero {

// Shows the text of the first matching receiver in its text element.
class PtdTextable : public PtdComponentActive {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    std::vector<TextEv> m_textEvs;
    Platform::Text* m_text = nullptr;
    bool m_hasShowEv = false;
    BaseSenderEv m_onShowEv;
};

} // namespace Talvero
