/*
 * Systems, a controller and persisters that add a line such as "Progress.Init" to one shared list
 * when they are called, so a test can compare the order of calls with the one it expects. Some
 * also keep what they saw, such as the engine that started them.
 */
#include "core_support.h"

#include "BuildPaths.h"
#include "platform/ScriptRegistry.h"

namespace CoreTest {

// One list for the whole process, made on first use. Nothing here empties it, so lines of an
// earlier test stay until a caller clears it through the reference.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

PLATFORM_REGISTER_SCRIPT(RecSystem);
PLATFORM_REGISTER_SCRIPT(RulesSystem);
PLATFORM_REGISTER_SCRIPT(RecController);
PLATFORM_REGISTER_SCRIPT(ProgressPersister);
PLATFORM_REGISTER_SCRIPT(SettingsPersister);

void RecSystem::InitSystem() {
    // Without an engine instance the count keeps its earlier value.
    if (auto* e = Talvero::TalEngine::Instance()) m_systemsSeenAtInit = e->Systems().size();
    Calls().push_back(m_label + ".Init");
}

void RecSystem::StartSystem(Talvero::TalEngine& engine) {
    m_startedBy = &engine;
    Calls().push_back(m_label + ".Start");
}

void RecSystem::UpdateSystem(float) {
    Calls().push_back(m_label + ".Update");
}

void RecSystem::OnChangeScene(int index) {
    Calls().push_back(m_label + ".OnChangeScene(" + std::to_string(index) + ")");
}

void RecController::InitSceneController(Talvero::ISceneStarter& starter) {
    m_engineAtInit = starter.Engine();
    Calls().push_back(m_label + ".Init");
}

void RecController::StartSceneController(Talvero::ISceneStarter&) {
    Calls().push_back(m_label + ".Start");
}

void RecController::UpdateSceneController(float) {
    Calls().push_back(m_label + ".Update");
}

void ProgressPersister::Init(Talvero::IDataSerializer& s) {
    // Noted first, so this line stands ahead of any that CPersister::Init leads to.
    Calls().push_back("Progress.Init");
    CPersister::Init(s);
}

void ProgressPersister::StartPersister(Talvero::GamePersisters&) {
    Calls().push_back("Progress.StartPersister");
}

std::unique_ptr<ProgressData> ProgressPersister::CreateDefault() const {
    auto d = std::make_unique<ProgressData>();
    d->m_progress = 1;
    d->m_name = "new player";
    return d;
}

void SettingsPersister::Init(Talvero::IDataSerializer& s) {
    Calls().push_back("Settings.Init");
    CPersister::Init(s);
}

void SettingsPersister::StartPersister(Talvero::GamePersisters&) {
    Calls().push_back("Settings.StartPersister");
}

std::string FixtureAssets() {
    return std::string(BuildPaths::Fixtures()) + "/core";
}

} // namespace CoreTest
