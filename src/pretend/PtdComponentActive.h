#pragma once
#include <vector>

#include "pretend/ActivatorEv.h"
#include "pretend/PtdComponentBase.h"

namespace Talvero {

// The base of most behaviours: a component with an activity that activator events switch and
// that is saved with its owner as "active<id>".
//
// A behaviour's OnReceiveEvent calls this one first (ignoring its result), returns false when the
// component is now inactive, and otherwise acts on the first of its own receivers that matches.
class PtdComponentActive : public PtdComponentBase, public virtual IActiveComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    bool IsActive() const override { return m_isActive; }
    void SetIsActive(bool active) override { m_isActive = active; }
    void BroadcastEvent(const BaseSenderEv& ev) override;
    // The activator receivers: true when one matched and set the activity.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Reinit() override;
    void OnLoaded() override;

    // wont process the component's action if set to true
    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;

  protected:
    IGameController* m_gameController = nullptr;

  private:
    bool m_isActive = false;
};

} // namespace Talvero
