/*
 * Creates the rating record on first write, so the setters also work before anything was loaded.
 */
#include "rating/RatePersister.h"

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(RatePersister);

RatePersisterData& RatePersister::Record() {
    if (!m_data) m_data = CreateDefault();
    return *m_data;
}

void RatePersister::FlushSaveObjects() {
    Record() = RatePersisterData{};
}

} // namespace Talvero
