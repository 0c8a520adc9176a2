/*
 * Puts an object back where it stood at initialisation and lets it grow to full size again.
 * InitComponent notes the root's position, rotation and parents, Reinit restores them and starts a
 * scale tween from zero, and repeated Respawn calls advance that tween. InitComponent must come
 * before Reinit, which otherwise has no recorded place to return to.
 */
#include "pretend/components/PtdRespawnable.h"

#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenScale.h"
#include "util/UiRectExtensions.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdRespawnable);

PtdRespawnable::PtdRespawnable() = default;

PtdRespawnable::~PtdRespawnable() = default;

void PtdRespawnable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_respawnTime", m_respawnTime);
    v.Field("m_hasRespawnPos", m_hasRespawnPos);
    v.Field("m_respawnPos", m_respawnPos);
    v.Field("m_hasRespawnTween", m_hasRespawnTween);
    v.Field("m_respawnTweenId", m_respawnTweenId);
}

void PtdRespawnable::InitComponent(ISceneStarter&, IGameController&) {
    const Platform::UiRect* root = Owner() ? Owner()->RootTransform() : nullptr;
    if (!root) return;
    m_originPos = root->AnchoredPosition();
    m_originRotation = root->RotationZ();
    m_originSceneParent = root->Owner()->Parent();
    m_originParent = Owner()->Parent();
}

void PtdRespawnable::Reinit() {
    Platform::UiRect* root = Owner() ? Owner()->RootTransform() : nullptr;
    if (!root) return;
    Platform::SceneObject* rootObj = root->Owner();
    // The anchored position is relative to the parent, so the scene parent must be back before the
    // position is set.
    if (m_originSceneParent) rootObj->SetParent(m_originSceneParent, true);
    root->SetAnchoredPosition(m_hasRespawnPos ? m_respawnPos : m_originPos);
    root->SetRotationZ(m_originRotation);
    UiRectExtensions::SetScale(*root, Platform::Vec2(0, 0));
    rootObj->SetAsFirstSibling();
    Owner()->SetParent(m_originParent);
    if (m_hasRespawnTween) Owner()->Tweener().PlayExistingTween({std::string_view(m_respawnTweenId)});
    // An m_respawnTime of 3 gives a wait of 3 and a bounce of 1, so full size is reached 4 after
    // Reinit. The assignment also discards a tween left from an earlier respawn.
    m_tween = std::make_unique<CTweenScale>(rootObj, Platform::Vec2(1, 1), m_respawnTime / 3, m_respawnTime,
                                            Easing::OutBounce);
    m_tween->Play();
}

bool PtdRespawnable::Respawn(float dt) {
    // Before the first Reinit there is no tween, and the answer is false.
    return m_tween && m_tween->UpdateTween(dt);
}

} // namespace Talvero
