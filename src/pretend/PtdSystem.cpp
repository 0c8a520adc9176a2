/*
 * Registers the system script and hands its three flags to the field visitor by name.
 */
#include "pretend/PtdSystem.h"

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdSystem);

void PtdSystem::Fields(Platform::FieldVisitor& v) {
    v.Field("IsAmazon", IsAmazon);
    v.Field("m_PPTosActive", m_PPTosActive);
    v.Field("m_admobGDPRActive", m_admobGDPRActive);
}

} // namespace Talvero
