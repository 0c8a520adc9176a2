#pragma once
#include <memory>
#include <vector>

#include "pretend/CollisionSenderEv.h"
#include "pretend/IComponentController.h"

namespace Talvero {

class ICollider;
class IGameController;
class PtdObject;

// What one ended interaction left to find out: which of the dropped object's colliders hits
// which candidate.
class CollisionTask {
  public:
    CollisionTask(PtdObject* owner, std::vector<ICollider*> targets, std::vector<ICollider*> checkedColliders)
        : m_owner(owner), m_targets(std::move(targets)), m_checkedColliders(std::move(checkedColliders)) {}

    PtdObject* Owner() const { return m_owner; }
    const std::vector<ICollider*>& Targets() const { return m_targets; }
    // Nearest first; one collider may be listed more than once.
    const std::vector<ICollider*>& CheckedColliders() const { return m_checkedColliders; }

    // The target whose overlap was acted on, or null. scratch holds the pair being judged, so
    // that a check that finds nothing reuses its strings.
    ICollider* CheckCollision(OnCollideData& scratch) const;

    bool IsClosed() const { return m_closed; }
    void Close() { m_closed = true; }

  private:
    PtdObject* m_owner;
    std::vector<ICollider*> m_targets;
    std::vector<ICollider*> m_checkedColliders;
    bool m_closed = false;
};

// Finds out what a dropped object was dropped on. Every drop opens a task that is checked each
// frame until one of its overlaps is acted on or another controller takes the object over.
class PtdCollisionController : public IComponentController {
  public:
    // Within this distance between centres a candidate goes to the front of the list.
    static constexpr float kNearDistance = 100.0f;

    explicit PtdCollisionController(IGameController& gameController) : m_gameController(&gameController) {}

    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject& obj) override;
    void RetainComponent(IComponent& comp) override;
    // Closes every open task of comp's owner.
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    const std::vector<ICollider*>& Colliders() const { return m_colliders; }
    // Open tasks in the order they were made.
    std::vector<const CollisionTask*> OpenTasks() const;

  private:
    void CloseTasksOf(const PtdObject& owner);
    void DropClosedTasks();

    std::vector<ICollider*> m_colliders;
    std::vector<std::unique_ptr<CollisionTask>> m_collisionTasks;
    IGameController* m_gameController;
    OnCollideData m_scratch;
    bool m_checking = false;
};

} // namespace Talvero
