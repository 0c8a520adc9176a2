/*
 * Runs a script's Fields with this collector as the active one, then restores the previous
 * collector so calls can nest.
 */
#include "pretend/ReceiverCollector.h"

#include "platform/Script.h"

namespace Talvero {

const std::vector<const BaseReceiverEv*>& ReceiverCollector::Collect(Platform::Script& script) {
    m_found.clear();
    ReceiverCollector* outer = s_active;
    s_active = this;
    script.Fields(*this);
    s_active = outer;
    return m_found;
}

} // namespace Talvero
