/*
 * Registers the brush component as a script and exposes its tip and colour as named fields.
 */
#include "pretend/components/PtdDrawer.h"

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdDrawer);

void PtdDrawer::Fields(Platform::FieldVisitor& v) {
    v.Field("m_drawArea", m_drawArea);
    v.Field("m_color", m_color);
}

} // namespace Talvero
