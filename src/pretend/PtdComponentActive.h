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
// It reacts only through receivers listed in its fields: a broadcast is offered to it only when
// one of them can match (PtdEventListeners), unless it says it hears every event.
class PtdComponentActive : public PtdComponentBase, public virtual IActiveComponent {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    bool IsActive() const override { return m_isActive; }
    void SetIsActive(bool active) override { m_isActive = active; }
    void BroadcastEvent(const BaseSenderEv& ev) override;
    // The activator receivers: true when one matched and set the activity.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        return m_activatorMayMatch && SwitchActivity(ev, scope);
    }
    // True for a component that watches every broadcast (a journal, a trace) instead of reacting
    // through its receivers: every event is offered to it.
    virtual bool HearsEveryEvent() const { return false; }

    void InitComponent(ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Reinit() override;
    void OnLoaded() override;

    // wont process the component's action if set to true
    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;

  protected:
    IGameController* m_gameController = nullptr;

  private:
    friend class PtdEventListeners;
    bool SwitchActivity(const BaseSenderEv& ev, EventScope scope);

    bool m_isActive = false;
    // Cleared by the listener index only while it asks this component about an event that none
    // of its activators waits for, so the reaction does not read them.
    bool m_activatorMayMatch = true;
};

} // namespace Talvero
