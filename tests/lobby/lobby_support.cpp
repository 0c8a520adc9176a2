/*
 * Sets up the lobby fixture and gives the tests short ways to act on it and observe it.
 * Construction points the game at a data folder of its own and boots the engine, whose persisters
 * outlive each Visit; the destructor puts the previous folder back. Visit must come before Send,
 * Ear or Lobby, which look up objects of the lobby scene.
 */
#include "lobby_support.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "BuildPaths.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/Files.h"
#include "platform/ScriptRegistry.h"
#include "pretend/PtdGameController.h"

namespace LobbyTest {

using namespace Talvero;

PLATFORM_REGISTER_SCRIPT(LobbyEar);

namespace {
// Only makes up the path and clears whatever is there; the folder itself is not created here.
std::string FreshFolder() {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("larkmoor-lobby-" + std::to_string(rd()));
    std::filesystem::remove_all(p);
    return p.string();
}
} // namespace

LobbyRig::LobbyRig()
    : dataDir(FreshFolder()), previousDataDir(Platform::DataFolder::Path()),
      rt(Platform::RuntimeOptions{std::string(BuildPaths::Fixtures()) + "/lobby"}) {
    Platform::DataFolder::SetPath(dataDir);
    rt.LoadBuildList();
    rt.LoadSceneNow("boot");
    Frame();
}

LobbyRig::~LobbyRig() {
    Platform::DataFolder::SetPath(previousDataDir);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void LobbyRig::Visit() {
    rt.LoadSceneNow("lobby");
    Frame();
}

void LobbyRig::Send(const std::string& senderId, const std::string& eventId) {
    auto* controller = Find("Canvas/Controller")->GetComponent<PtdGameController>();
    controller->BroadcastEvent(nullptr, BaseSenderEv(senderId, eventId));
}

// Builds the name from the number, so 2 records "aisle2". The tests see its effect on the lobby at
// the next Visit.
void LobbyRig::FinishAisle(int number) {
    Larkmoor::CartItemData good;
    good.m_type = "aisle";
    good.AddImage("aisle" + std::to_string(number));
    Persister().AddCartItem("aisle", {good}, true);
}

// Looked up on each call, because every Visit loads the scene afresh and leaves older references
// dangling.
LobbyEar& LobbyRig::Ear() {
    return *Find("Canvas/Main/Ear")->GetComponent<LobbyEar>();
}

Larkmoor::LobbyController& LobbyRig::Lobby() {
    return *Find("Canvas/Main/Lobby")->GetComponent<Larkmoor::LobbyController>();
}

Larkmoor::LarkmoorPersister& LobbyRig::Persister() {
    return *TalEngine::Instance()->FindPersister<Larkmoor::LarkmoorPersister>();
}

bool LobbyRig::Heard(const std::string& ev) {
    const auto& heard = Heard();
    return std::find(heard.begin(), heard.end(), ev) != heard.end();
}

} // namespace LobbyTest
