/*
 * Plugs the centred row into the child layout base class, which hands over the rects and the frame
 * time.
 */
#include "pretend/components/PtdAllignable.h"

#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdAllignable);

void PtdAllignable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_duration", m_duration);
    v.Field("m_spacing", m_spacing);
}

void PtdAllignable::MakeLayout(const std::vector<Platform::UiRect*>& rects) {
    // Replaces the previous row, so the glides start afresh from where the rects stand now.
    m_arranger.emplace(rects, m_duration, m_spacing);
}

void PtdAllignable::UpdateLayout(float dt) {
    // There is no row before the first MakeLayout or after DropLayout.
    if (m_arranger) m_arranger->UpdateAlligner(dt);
}

} // namespace Talvero
