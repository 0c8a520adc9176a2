/*
 * Implements how scripts switch on and off and own routines. SetEnabled stores the flag first,
 * then notifies only a live, awake script in an active hierarchy, and m_enableNotified pairs each
 * OnDisable with an earlier OnEnable. Routines go to the current runtime with this script as
 * owner, and the destructor stops them if a runtime still exists.
 */
#include "platform/Script.h"

#include "platform/Runtime.h"
#include "platform/UiRect.h"

namespace Platform {

Script::~Script() {
    SceneObject::NoteHierarchyChanged();
    if (auto* rt = Runtime::CurrentOrNull()) rt->StopRoutinesOf(this);
}

UiRect& Script::Rect() const {
    return m_owner->Rect();
}

const std::string& Script::Name() const {
    static const std::string none;
    return m_owner ? m_owner->Name() : none;
}

bool Script::IsActiveAndEnabled() const {
    return m_enabled && m_owner && m_owner->ActiveInHierarchy();
}

void Script::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_owner || !m_owner->IsLive() || !m_owner->ActiveInHierarchy() || m_destroyed) return;
    if (!m_awake) return;
    if (enabled) {
        NotifyEnable();
        // A script that awoke while disabled may still be due its Start.
        if (!m_started)
            if (auto* rt = Runtime::CurrentOrNull()) rt->NoteNeedsStart();
    } else {
        NotifyDisable();
    }
}

void Script::NotifyEnable() {
    if (m_enableNotified || m_destroyed || !m_enabled) return;
    // Set before the call, so a nested NotifyEnable returns early.
    m_enableNotified = true;
    OnEnable();
}

void Script::NotifyDisable() {
    if (!m_enableNotified) return;
    m_enableNotified = false;
    OnDisable();
}

RoutineId Script::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(std::move(routine), this);
}

void Script::StopRoutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}

void Script::StopAllRoutines() {
    Runtime::Current().StopRoutinesOf(this);
}

SceneObject* OwnerOfScript(const Script* s) {
    return s ? s->Owner() : nullptr;
}

} // namespace Platform
