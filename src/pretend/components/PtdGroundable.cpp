/*
 * Provides a landing surface and answers whether a falling object touches it. Both rectangles are
 * measured against the root before they are intersected, so the two objects need not share a
 * parent.
 */
#include "pretend/components/PtdGroundable.h"

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/IGravityable.h"
#include "pretend/PtdObject.h"
#include "util/RectExt.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdGroundable);

void PtdGroundable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_groundArea", m_groundArea);
}

void PtdGroundable::InitComponent(ISceneStarter&, IGameController&) {
    if (!m_groundArea)
        Platform::Log::Warning("ptd groundable of " + (Owner() ? Owner()->ObjectId() : Name()) +
                               " has no ground area, nothing lands on it");
}

bool PtdGroundable::IsGrounded(const IGravityable& gravityable) const {
    // Init only warns about a missing area, so the check is needed here too.
    if (!m_groundArea) return false;
    return RectExt::Intersects(UiRectExtensions::RectAgainstRoot(*m_groundArea), gravityable.GroundBound());
}

} // namespace Talvero
