#include "game_support.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/ScriptRegistry.h"

namespace GameTest {

PLATFORM_REGISTER_SCRIPT(EventLog);

bool EventLog::OnReceiveEvent(const Talvero::BaseSenderEv& ev, Talvero::EventScope) {
    m_seen.push_back(ev.m_senderId + "/" + ev.m_eventId);
    return false;
}

TempFolder::TempFolder(const std::string& tag) {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("larkmoor-game-" + tag + "-" + std::to_string(rd()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    path = p.string();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string TempFolder::File(const std::string& name) const {
    return (std::filesystem::path(path) / name).string();
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FixtureAssets() {
    return std::string(LARKMOOR_FIXTURES) + "/game";
}

GameRun::GameRun() {
    rt.LoadBuildList();
    rt.LoadSceneNow("menu");
    Frame();
}

void GameRun::Enter(const std::string& scene) {
    rt.LoadSceneNow(scene);
    Frame();
}

} // namespace GameTest
