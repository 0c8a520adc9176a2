/*
 * Visits the base event's fields first, then the attach target and the event that follows.
 */
#include "pretend/ReceiverEvents.h"

#include "platform/UiRect.h"
#include "pretend/PtdObject.h"

namespace Talvero {

void AttachEv::Fields(Platform::FieldVisitor& v) {
    BaseReceiverEv::Fields(v);
    v.Field("m_parent", m_parent);
    v.Field("m_parentArea", m_parentArea);
    v.Field("m_onAttachedEv", m_onAttachedEv);
}

} // namespace Talvero
