#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/IPersister.h"
#include "pretend/SaveObjectData.h"

namespace Talvero {

// The saved objects of one pretend scene.
struct SceneData {
    std::string m_sceneId;
    std::vector<SaveObjectData> m_saveables;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_sceneId", m_sceneId);
        v.Field("m_saveables", m_saveables);
    }
};

// The content of "ptddata.txt".
struct PtdPersisterData {
    float m_soundVolume = 1;
    std::vector<SceneData> m_sceneData;
    SaveObjectData m_records{std::string(SaveKeys::Record)};
    SaveObjectData m_processedRecords{std::string(SaveKeys::ProcessedRecord)};

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_soundVolume", m_soundVolume);
        v.Field("m_sceneData", m_sceneData);
        v.Field("m_records", m_records);
        v.Field("m_processedRecords", m_processedRecords);
    }
};

// The pretend framework's persister: the saved objects of every pretend scene that was left
// properly, the game-wide records of the recorders and trackers, the sound volume, and a
// temporary record that lives for one run only.
class PtdPersister : public CPersister<PtdPersisterData> {
  public:
    static std::string GetPath() { return PersisterPath("ptddata.txt"); }

    void Init(IDataSerializer& serializer) override;

    // Selects the record of that scene, creating it (in memory) on the first visit.
    void SetSceneData(std::string_view id);
    // The current scene's saved object with that id (ignoring case), or null.
    SaveObjectData* GetObjectData(std::string_view id);
    void ClearSaveables();
    void SetObjectData(const SaveObjectData& data);
    // The current scene's record, or null before SetSceneData.
    SceneData* CurrentSceneData();

    SaveObjectData& GetRecord() { return Record().m_records; }
    SaveObjectData& GetProcessedRecord() { return Record().m_processedRecords; }
    SaveObjectData& GetTemp() { return m_temp; }

    float SoundVolume() { return Record().m_soundVolume; }
    void SetSoundVolume(float volume) { Record().m_soundVolume = volume; }

  protected:
    std::string FilePath() const override { return GetPath(); }

  private:
    // The stored record; a default one when Init has not run.
    PtdPersisterData& Record();

    // Index into m_sceneData: the list grows, so no pointer is kept.
    int m_curSceneData = -1;
    SaveObjectData m_temp{std::string(SaveKeys::Temp)};
};

} // namespace Talvero
