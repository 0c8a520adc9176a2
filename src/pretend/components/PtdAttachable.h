#pragma once
#include <optional>
#include <vector>

#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/ReceiverEvents.h"

namespace Talvero {

// Attaches its object to a set pretend parent and area on an event, and tells the game
// controller at load where an attached object goes back to.
class PtdAttachable : public PtdComponentActive, public IDataProvider<ParentAreaData> {
  public:
    void Fields(Platform::FieldVisitor& v) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Only for its own object, and only when it was attached.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;

    std::vector<AttachEv> m_attachEvs;
};

} // namespace Talvero
