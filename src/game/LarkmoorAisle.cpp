/*
 * Hands the aisle's settings to the visitor by name; these strings and the names used in the
 * stored templates have to agree.
 */
#include "game/LarkmoorAisle.h"

#include "platform/ScriptRegistry.h"

namespace Larkmoor {

PLATFORM_REGISTER_SCRIPT(LarkmoorAisle);

void LarkmoorAisle::Fields(Platform::FieldVisitor& v) {
    v.Field("m_aisleName", m_aisleName);
    v.Field("m_isLobbyItem", m_isLobbyItem);
    v.Field("m_minTotalListItem", m_minTotalListItem);
    v.Field("m_maxTotalListItem", m_maxTotalListItem);
    v.Field("m_totalEachItem", m_totalEachItem);
    v.Field("m_items", m_items);
}

} // namespace Larkmoor
