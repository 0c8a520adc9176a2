/*
 * Declares the recording systems and controllers and the small saved records used by the engine
 * and persister tests. Systems and controllers carry a label that is filled in through Fields, and
 * this label starts their entries in the call list. Records describe themselves the same way, so
 * one list of named fields serves both reading and writing. Persisters add a file path and, where
 * wanted, defaults of their own.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/IPersister.h"
#include "core/ISceneController.h"
#include "core/ISceneStarter.h"
#include "core/ISystem.h"
#include "core/TalEngine.h"
#include "platform/FieldVisitor.h"
#include "platform/Script.h"
#include "support/files_support.h"

namespace CoreTest {

// Every recorded call lands here as "<label>.<call>".
std::vector<std::string>& Calls();

class RecSystem : public Platform::Script, public Talvero::ISystem {
  public:
    // The name given here must equal the key m_label in the system templates, from which the label
    // is filled.
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_label", m_label); }
    void InitSystem() override;
    void StartSystem(Talvero::TalEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    std::string m_label;
    // How many systems the engine had while this one initialised.
    size_t m_systemsSeenAtInit = 0;
    Talvero::TalEngine* m_startedBy = nullptr;
};

// A marker interface that a special system implements.
class IGameRules {
  public:
    virtual ~IGameRules() = default;
    virtual int Rules() const = 0;
};

// IGameRules has no tie to ISystem, so getting from one to the other needs a cast across the bases
// of this class.
class RulesSystem : public RecSystem, public IGameRules {
  public:
    int Rules() const override { return 7; }
};

class RecController : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override { v.Field("m_label", m_label); }
    void InitSceneController(Talvero::ISceneStarter& starter) override;
    void StartSceneController(Talvero::ISceneStarter& starter) override;
    void UpdateSceneController(float dt) override;

    std::string m_label;
    Talvero::TalEngine* m_engineAtInit = nullptr;
};

// Small records and persisters following the common persister pattern.
struct LevelData {
    int m_level = 0;
    void Fields(Platform::FieldVisitor& v) { v.Field("m_level", m_level); }
};

struct ProgressData {
    int m_progress = 0;
    std::string m_name;
    std::vector<std::string> m_items;
    LevelData m_nested;
    bool m_flag = false;
    float m_volume = 1;
    // The order here is the order of the keys in the saved text, which the persister tests compare
    // as a whole.
    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_progress", m_progress);
        v.Field("m_name", m_name);
        v.Field("m_items", m_items);
        v.Field("m_nested", m_nested);
        v.Field("m_flag", m_flag);
        v.Field("m_volume", m_volume);
    }
};

class ProgressPersister : public Talvero::CPersister<ProgressData> {
  public:
    // Static, so a test can ask for the path without a persister. It is worked out again on each
    // call, and so follows a changed data folder.
    static std::string GetPath() { return Talvero::PersisterPath("progress.txt"); }
    void Init(Talvero::IDataSerializer& s) override;
    void StartPersister(Talvero::GamePersisters& p) override;

  protected:
    std::string FilePath() const override { return GetPath(); }
    std::unique_ptr<ProgressData> CreateDefault() const override;
};

struct SettingsData {
    float m_musicVolume = 0.8f;
    std::vector<LevelData> m_levels;
    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_musicVolume", m_musicVolume);
        v.Field("m_levels", m_levels);
    }
};

// Leaves CreateDefault alone, so a new file gets the record's own initial values, 0.8 and an empty
// list.
class SettingsPersister : public Talvero::CPersister<SettingsData> {
  public:
    static std::string GetPath() { return Talvero::PersisterPath("settings.txt"); }
    void Init(Talvero::IDataSerializer& s) override;
    void StartPersister(Talvero::GamePersisters& p) override;

  protected:
    std::string FilePath() const override { return GetPath(); }
};

using TestSupport::ReadText;
using TestSupport::TempFolder;
using TestSupport::WriteText;

// The assets folder of the core fixtures.
std::string FixtureAssets();

} // namespace CoreTest
