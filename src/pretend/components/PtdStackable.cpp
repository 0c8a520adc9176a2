/*
 * Hands its children to a CStacker and advances it every update. MakeLayout builds a new stacker
 * in place of the former one; with an invalid axis none is made, and UpdateLayout has nothing to
 * do.
 */
#include "pretend/components/PtdStackable.h"

#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdStackable);

void PtdStackable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_axis", m_axis);
    v.Field("m_direction", m_direction);
    v.Field("m_spacing", m_spacing);
    v.Field("m_startPos", m_startPos);
    v.Field("m_duration", m_duration);
}

void PtdStackable::InitComponent(ISceneStarter&, IGameController&) {
    // The axis is filled in through Fields, so it may hold a value outside the enum.
    if (!HasValidAxis())
        Platform::Log::Error("ptd stackable on " + Name() +
                             " has an axis that is neither horizontal nor vertical, its children stay put");
}

void PtdStackable::MakeLayout(const std::vector<Platform::UiRect*>& rects) {
    if (!HasValidAxis()) return;
    m_stacker.emplace(rects, m_axis, m_direction, m_spacing, m_startPos, m_duration);
}

void PtdStackable::UpdateLayout(float dt) {
    if (m_stacker) m_stacker->UpdateStacker(dt);
}

} // namespace Talvero
