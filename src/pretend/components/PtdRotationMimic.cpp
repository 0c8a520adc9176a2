/*
 * Copies the world rotation of m_mimicTarget to the component's own object, once during
 * InitComponent and again on each UpdateComponent. While the component is inactive or has no
 * target, the object keeps its last angle.
 */
#include "pretend/components/PtdRotationMimic.h"

#include "platform/FieldVisitor.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRotationMimic);

void PtdRotationMimic::Fields(Platform::FieldVisitor& v) {
    PtdComponentActive::Fields(v);
    v.Field("m_mimicTarget", m_mimicTarget);
}

void PtdRotationMimic::InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Mimic();
}

void PtdRotationMimic::UpdateComponent(float) {
    Mimic();
}

void PtdRotationMimic::Mimic() {
    Platform::SceneObject* own = SceneObj();
    if (!IsActive() || !m_mimicTarget || !own) return;
    // The local angle that gives the target's world angle under the own parent's turn.
    const float parentWorld = own->Parent() ? own->Parent()->Rect().WorldRotationZ() : 0.0f;
    // With the target at 90 degrees and the parent at 30, the local angle becomes 60.
    own->Rect().SetRotationZ(m_mimicTarget->Rect().WorldRotationZ() - parentWorld);
}

} // namespace Talvero
