#pragma once
#include <memory>
#include <string>

#include "platform/Math.h"
#include "pretend/IRespawnable.h"
#include "pretend/PtdComponentBase.h"

namespace Platform {
class SceneObject;
}

namespace Talvero {

class CTweenScale;

// Brings its object back after a destroyer took it: back at its first place (or a set one),
// invisible for the respawn time, then bouncing up to full size in a third of it.
class PtdRespawnable : public PtdComponentBase, public IRespawnable {
  public:
    PtdRespawnable();
    ~PtdRespawnable() override;

    void Fields(Platform::FieldVisitor& v) override;
    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Reinit() override;

    bool HasRespawned() const override { return m_hasRespawned; }
    void SetHasRespawned(bool respawned) override { m_hasRespawned = respawned; }
    bool Respawn(float dt) override;

    float m_respawnTime = 0;
    bool m_hasRespawnPos = false;
    Platform::Vec2 m_respawnPos;
    bool m_hasRespawnTween = false;
    std::string m_respawnTweenId;

  private:
    std::unique_ptr<CTweenScale> m_tween;
    Platform::Vec2 m_originPos;
    float m_originRotation = 0;
    PtdObject* m_originParent = nullptr;
    Platform::SceneObject* m_originSceneParent = nullptr;
    bool m_hasRespawned = false;
};

} // namespace Talvero
