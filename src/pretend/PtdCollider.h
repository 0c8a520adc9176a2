#pragma once
#include <optional>
#include <vector>

#include "pretend/CollisionData.h"
#include "pretend/ICollider.h"
#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"

namespace Talvero {

// Named areas of an object and the triggers that turn an overlap after a drop into an event.
// It also tells a loaded child which of its areas it was stuck to.
class PtdCollider : public PtdComponentActive, public ICollider, public IDataProvider<ParentAreaData> {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;

    const std::vector<ColliderData>& Colliders() const override { return m_colliders; }
    // Sends the first matching trigger's event, to the other party's object first.
    bool ShouldCollide(const OnCollideData& collideData) override;
    // The area named by the record's "collider_area" when the record's parent is this object.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;

    // The collider's own rectangle, taken at init.
    Platform::UiRect* RootUiRect() const { return m_rootUiRect; }

    std::vector<ColliderData> m_colliders;
    bool m_hasRuntimeCollider = false;
    std::vector<RuntimeColliderData> m_runtimeColliders;
    // In priority order.
    std::vector<CollisionData> m_collisionTriggers;

  private:
    Platform::UiRect* m_rootUiRect = nullptr;
};

} // namespace Talvero
