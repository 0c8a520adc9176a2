/*
 * Carries the children of a scene object along a shared path. Init turns the reference points into
 * a list of positions, and each update either rebuilds one unit per child or lets the existing
 * units move. With fewer than two points the update does nothing.
 */
#include "pretend/components/PtdMovable.h"

#include "platform/FieldVisitor.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdMovable);

void PtdMovable::Fields(Platform::FieldVisitor& v) {
    v.Field("m_pointReferences", m_pointReferences);
    v.Field("m_speed", m_speed);
    v.Field("m_shouldLoop", m_shouldLoop);
}

void PtdMovable::InitComponent(ISceneStarter&, IGameController&) {
    m_points.clear();
    // Positions are copied here, so moving a reference point later leaves the path as it was until
    // the next init.
    for (Platform::UiRect* point : m_pointReferences)
        if (point) m_points.push_back(point->AnchoredPosition());
    if (m_points.size() < 2)
        Platform::Log::Warning("movable " + Name() +
                               " needs at least two path points, its children stay put");
}

void PtdMovable::UpdateComponent(float dt) {
    Platform::SceneObject* obj = SceneObj();
    if (!obj || m_points.size() < 2) return;
    const size_t count = obj->ChildCount();
    if (count != m_childCount) {
        // New children start from where they stand; nobody moves in this frame.
        m_childCount = count;
        m_children.clear();
        m_children.reserve(count);
        for (size_t i = 0; i < count; ++i)
            if (Platform::SceneObject* child = obj->Child(i))
                m_children.emplace_back(child->Rect(), m_points, m_speed, m_shouldLoop);
        return;
    }
    for (MovableUnit& unit : m_children)
        unit.Move(dt);
}

} // namespace Talvero
