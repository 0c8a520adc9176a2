#pragma once
#include <string>

#include "platform/Routine.h"

namespace Platform {

class SceneObject;
class UiRect;
class FieldVisitor;
enum class ScreenLayout;

// A behaviour attached to a scene object. The runtime calls Awake when the script first sits in an
// active hierarchy, Start before its first Update, Update once per frame while it is enabled and
// active, and OnDestroy when it or its object is destroyed.
class Script {
  public:
    Script() = default;
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    SceneObject* Owner() const { return m_owner; }
    UiRect& Rect() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_awake; }
    bool IsStarted() const { return m_started; }

    // Editor data: every field the scene files set, listed once.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Scripts that do not override Update leave the runtime's list of updating scripts after
    // their first frame.
    virtual void Update(float) { m_updates = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called once when the script is attached to its object, before fields are read.
    virtual void OnAttach() {}
    // Called on every script after the screen turned between landscape and portrait and every
    // rectangle took the placement for the new shape: values read from placements at start
    // (homes, slots, limits) are read again here.
    virtual void OnScreenLayoutChanged(ScreenLayout) {}

    template <class T> T* GetComponent() const;

    // Frame routines owned by this script; they stop when the script is destroyed or its object
    // is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  private:
    friend class SceneObject;
    friend class Runtime;
    friend class ObjectLoader;
    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_destroyed = false;
    // OnEnable was called and OnDisable not yet.
    bool m_enableNotified = false;
    bool m_updates = true;
    // Place in hierarchy order at the last rebuild of the runtime's update list, and the frame of
    // the last Update, so a list rebuilt mid-frame carries on after the script that changed it.
    unsigned m_updateOrder = 0;
    long long m_updatedFrame = -1;
    void NotifyEnable();
    void NotifyDisable();
};

} // namespace Platform

#include "platform/SceneObject.h"

namespace Platform {
template <class T> T* Script::GetComponent() const {
    return m_owner ? m_owner->GetComponent<T>() : nullptr;
}
} // namespace Platform
