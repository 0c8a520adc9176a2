/*
 * Keeps the saved objects grouped by scene and works on one selected scene at a time. SetSceneData
 * picks the scene by index, and the object methods go through CurrentSceneData, so before a
 * selection they find nothing and store nothing.
 */
#include "pretend/PtdPersister.h"

#include "platform/ScriptRegistry.h"
#include "util/StringExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(PtdPersister);

void PtdPersister::Init(IDataSerializer& serializer) {
    CPersister<PtdPersisterData>::Init(serializer);
    // An index from before the load may not fit the new list.
    m_curSceneData = -1;
    m_temp = SaveObjectData(std::string(SaveKeys::Temp));
}

PtdPersisterData& PtdPersister::Record() {
    if (!m_data) m_data = CreateDefault();
    return *m_data;
}

void PtdPersister::SetSceneData(std::string_view id) {
    auto& scenes = Record().m_sceneData;
    m_curSceneData = -1;
    // The loop runs to the end, so the last match is selected.
    for (size_t i = 0; i < scenes.size(); ++i)
        if (StringExt::IsEqual(scenes[i].m_sceneId, id)) m_curSceneData = static_cast<int>(i);
    if (m_curSceneData >= 0) return;
    SceneData fresh;
    fresh.m_sceneId = std::string(id);
    scenes.push_back(std::move(fresh));
    // With three scenes stored, the new one gets index 3.
    m_curSceneData = static_cast<int>(scenes.size()) - 1;
}

SceneData* PtdPersister::CurrentSceneData() {
    auto& scenes = Record().m_sceneData;
    if (m_curSceneData < 0 || m_curSceneData >= static_cast<int>(scenes.size())) return nullptr;
    return &scenes[static_cast<size_t>(m_curSceneData)];
}

SaveObjectData* PtdPersister::GetObjectData(std::string_view id) {
    SceneData* scene = CurrentSceneData();
    if (!scene) return nullptr;
    for (SaveObjectData& d : scene->m_saveables)
        if (StringExt::IsEqual(d.id, id)) return &d;
    return nullptr;
}

void PtdPersister::ClearSaveables() {
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.clear();
}

void PtdPersister::SetObjectData(const SaveObjectData& data) {
    // Appends without looking for the same id, while GetObjectData returns the first match, so
    // ClearSaveables has to come before a full rewrite.
    if (SceneData* scene = CurrentSceneData()) scene->m_saveables.push_back(data);
}

} // namespace Talvero
