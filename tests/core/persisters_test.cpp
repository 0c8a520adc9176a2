/*
 * Checks how saved records are created, loaded, saved and rescued from bad files, with real files
 * in a temporary folder. Each Run is one start of the app: it builds a runtime and loads the
 * persist scene, whose persisters system reads or creates its files during the load. A test puts
 * files in the folder before a Run, or ends one Run and starts another, to see what passes from
 * one start to the next. The last tests cover lookups through a scene starter and the serializer
 * by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/JsonDataSerializer.h"
#include "core/TalEngine.h"
#include "core_support.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

using namespace Talvero;
using CoreTest::Calls;
using CoreTest::ProgressData;
using CoreTest::ProgressPersister;
using CoreTest::SettingsPersister;

namespace {

// Compared character by character with the file, so key order, the missing spaces and the 1.0 of a
// whole float all count. The 1 and the name come from CreateDefault, the rest from the record's
// initial values.
const char* kDefaultProgress =
    R"({"m_progress":1,"m_name":"new player","m_items":[],"m_nested":{"m_level":0},"m_flag":false,"m_volume":1.0})";
const char* kDefaultSettings = R"({"m_musicVolume":0.8,"m_levels":[]})";

struct PersisterFixture : ::testing::Test {
    CoreTest::TempFolder data{"persist"};
    void SetUp() override {
        // Must be set before a Run is made, since the Run's constructor already loads the scene
        // and with it the files.
        Platform::DataFolder::SetPath(data.path);
        Calls().clear();
    }
    // One run of the app: a runtime that loads the scene with the persisters system.
    struct Run {
        Platform::Runtime rt{Platform::RuntimeOptions{CoreTest::FixtureAssets(), {1280, 720}}};
        Platform::LogCapture log;
        // The log member exists before this body runs, so messages of the load are captured.
        Run() { rt.LoadSceneNow("persist"); }
        GamePersisters* Persisters() { return TalEngine::Instance()->GetSystem<GamePersisters>(); }
        ProgressPersister* Progress() { return Persisters()->GetPersister<ProgressPersister>(); }
    };
};

} // namespace

TEST_F(PersisterFixture, FirstRunOnEmptyFolderWritesEveryFileWithItsDefaults) {
    Run run;
    GamePersisters* gp = run.Persisters();
    ASSERT_NE(gp, nullptr);
    // Both persisters, the one on the inactive child included, in hierarchy order; every Init
    // before any StartPersister.
    ASSERT_EQ(gp->Persisters().size(), 2u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Progress.Init", "Settings.Init", "Progress.StartPersister",
                                                 "Settings.StartPersister"}));
    EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt")), kDefaultProgress);
    EXPECT_EQ(CoreTest::ReadText(data.File("settings.txt")), kDefaultSettings);
    int created = 0;
    for (const auto& l : run.log.Lines())
        created += l.level == Platform::LogLevel::Info && l.text == "ptd data doesnt exist, create new";
    EXPECT_EQ(created, 2);
    EXPECT_EQ(ProgressPersister::GetPath(), data.File("progress.txt"));
    EXPECT_EQ(run.Progress()->Data()->m_name, "new player");
}

TEST_F(PersisterFixture, SavedChangesAreReadBackOnTheNextRun) {
    {
        Run run;
        ProgressData* d = run.Progress()->Data();
        d->m_progress = 12;
        d->m_items = {"apple", "milk"};
        d->m_nested.m_level = 3;
        d->m_flag = true;
        d->m_volume = 0.25f;
        // Writes the changed records to disk. The end of the block then takes the whole runtime
        // down, so the next Run can know the changes only from the files.
        run.Persisters()->SaveAll();
    }
    Calls().clear();
    Run again;
    EXPECT_FALSE(again.log.Contains("doesnt exist"));
    const ProgressData* d = again.Progress()->Data();
    EXPECT_EQ(d->m_progress, 12);
    EXPECT_EQ(d->m_name, "new player");
    EXPECT_EQ(d->m_items, (std::vector<std::string>{"apple", "milk"}));
    EXPECT_EQ(d->m_nested.m_level, 3);
    EXPECT_TRUE(d->m_flag);
    EXPECT_FLOAT_EQ(d->m_volume, 0.25f);
}

TEST_F(PersisterFixture, SavingTwiceLeavesTheSameFileAsSavingOnce) {
    Run run;
    run.Progress()->Data()->m_progress = 5;
    run.Persisters()->SaveAll();
    std::string once = CoreTest::ReadText(data.File("progress.txt"));
    run.Persisters()->SaveAll();
    EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt")), once);
    EXPECT_NE(once.find("\"m_progress\":5"), std::string::npos);
    // No temporary files are left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data.path))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(PersisterFixture, UnreadableFileIsKeptAsideAndDefaultsAreUsed) {
    // Cut off text, an empty file, valid JSON that is no object, and text that is no JSON all
    // count as unreadable. The rest are objects with one member of the wrong type, which spoils
    // the whole file and not just that member.
    const std::string bad[] = {"{\"m_progress\": 4", "", "[1, 2, 3]", "\"just text\"", "garbage",
                               // Members of the wrong type, anywhere in the record.
                               R"({"m_progress":"3"})", R"({"m_items":["apple",2]})",
                               R"({"m_nested":{"m_level":"2"}})", R"({"m_flag":"yes"})"};
    for (const auto& content : bad) {
        // A fresh folder each round, so the copy kept aside gets the plain .corrupt name and not a
        // numbered one.
        std::filesystem::remove_all(data.path);
        std::filesystem::create_directories(data.path);
        CoreTest::WriteText(data.File("progress.txt"), content);
        Run run;
        EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt.corrupt")), content) << content;
        EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt")), kDefaultProgress) << content;
        EXPECT_EQ(run.Progress()->Data()->m_progress, 1);
        bool warned = false;
        for (const auto& l : run.log.Lines())
            warned = warned || (l.level == Platform::LogLevel::Warning &&
                                l.text.find(data.File("progress.txt.corrupt")) != std::string::npos);
        EXPECT_TRUE(warned) << content;
    }
}

TEST_F(PersisterFixture, ASecondCorruptFileDoesNotReplaceTheFirstOne) {
    CoreTest::WriteText(data.File("progress.txt"), "first bad");
    { Run run; }
    // The first run has left a good default file here. Writing over it makes the second run meet a
    // bad file again, with the name .corrupt already taken.
    CoreTest::WriteText(data.File("progress.txt"), "second bad");
    { Run run; }
    EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt.corrupt")), "first bad");
    EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt.corrupt2")), "second bad");
    EXPECT_EQ(CoreTest::ReadText(data.File("progress.txt")), kDefaultProgress);
}

// A run killed between writing a save's temporary file and renaming it leaves the temporary.
TEST_F(PersisterFixture, TemporariesOfEarlierRunsAreRemovedAtStartAndOtherFilesStay) {
    CoreTest::WriteText(data.File("progress.txt"), R"({"m_progress":6})");
    // A temporary's name is a dot, the name of a known save file, a dot and six characters.
    const char* stale[] = {".progress.txt.a1B2c3", ".progress.txt.XXXXXX", ".settings.txt.Zz9Zz9"};
    // Each of these misses a part: three characters instead of six, no dot in front, a file no
    // persister owns, and a plain name.
    const char* kept[] = {".progress.txt.abc", "progress.txt.a1B2c3", ".other.txt.a1B2c3", "notes.txt"};
    for (const char* name : stale)
        CoreTest::WriteText(data.File(name), "half a save");
    for (const char* name : kept)
        CoreTest::WriteText(data.File(name), "not ours");
    Run run;
    for (const char* name : stale)
        EXPECT_FALSE(std::filesystem::exists(data.File(name))) << name;
    for (const char* name : kept)
        EXPECT_EQ(CoreTest::ReadText(data.File(name)), "not ours") << name;
    EXPECT_EQ(run.Progress()->Data()->m_progress, 6);
}

TEST_F(PersisterFixture, MembersMissingFromAFileKeepTheirDefaults) {
    CoreTest::WriteText(data.File("progress.txt"), R"({"m_progress":9,"m_unknown":true})");
    Run run;
    const ProgressData* d = run.Progress()->Data();
    EXPECT_EQ(d->m_progress, 9);
    // Empty and not "new player": a readable file is loaded into a plain record, and CreateDefault
    // serves only when there is no usable file.
    EXPECT_EQ(d->m_name, "");
    EXPECT_FLOAT_EQ(d->m_volume, 1);
    // Neither missing nor unknown members make a file corrupt.
    EXPECT_FALSE(std::filesystem::exists(data.File("progress.txt.corrupt")));
}

TEST_F(PersisterFixture, LookupOfAnAbsentPersisterIsEmpty) {
    Run run;
    struct Absent : IPersister<int> {};
    EXPECT_EQ(run.Persisters()->GetPersister<Absent>(), nullptr);
    EXPECT_NE(run.Persisters()->GetPersister<SettingsPersister>(), nullptr);
    EXPECT_NE(run.Persisters()->GetPersister<IPersister<CoreTest::SettingsData>>(), nullptr);
}

// A scene controller's lookups through its scene starter: found with the engine, null without it.
TEST_F(PersisterFixture, SceneStarterLookupsAreEmptyWithoutAnEngine) {
    // The least a starter must give: an engine pointer the test can set, and an empty controller
    // list, which these lookups do not need.
    struct Starter : ISceneStarter {
        TalEngine* engine = nullptr;
        std::vector<ISceneController*> none;
        TalEngine* Engine() const override { return engine; }
        const std::vector<ISceneController*>& Controllers() const override { return none; }
    };
    Run run;
    Starter starter;
    // The Run has a live engine, yet the lookups use only what Engine() returns, and null there
    // gives null.
    EXPECT_EQ(starter.FindSystem<GamePersisters>(), nullptr);
    EXPECT_EQ(starter.FindPersister<SettingsPersister>(), nullptr);

    starter.engine = TalEngine::Instance();
    EXPECT_EQ(starter.FindSystem<GamePersisters>(), run.Persisters());
    EXPECT_EQ(starter.FindPersister<SettingsPersister>(),
              run.Persisters()->GetPersister<SettingsPersister>());
    EXPECT_NE(starter.FindPersister<SettingsPersister>(), nullptr);
    struct Absent : IPersister<int> {};
    EXPECT_EQ(starter.FindPersister<Absent>(), nullptr);
    EXPECT_EQ(starter.FindSystem<CoreTest::RulesSystem>(), nullptr);
}

TEST_F(PersisterFixture, SerializerLoadsNothingWithoutAFileAndDeletesQuietly) {
    JsonDataSerializer s;
    const std::string path = data.File("none.txt");
    EXPECT_FALSE(s.Exists(path));
    // A missing file gives null, and deleting a file that isn't there passes without an error.
    EXPECT_EQ(s.Load<ProgressData>(path), nullptr);
    s.Delete(path);
    ProgressData d;
    d.m_items = {"a"};
    ASSERT_TRUE(s.Save(d, path));
    EXPECT_TRUE(s.Exists(path));
    auto back = s.Load<ProgressData>(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_items, d.m_items);
    s.Delete(path);
    EXPECT_FALSE(s.Exists(path));
}
