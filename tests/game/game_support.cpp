/*
 * Loads the menu at construction and other scenes on request, running one frame after each so
 * first-frame work is done before a test looks.
 */
#include "game_support.h"

#include "BuildPaths.h"
#include "platform/ScriptRegistry.h"

namespace GameTest {

PLATFORM_REGISTER_SCRIPT(EventLog);

std::string FixtureAssets() {
    return std::string(BuildPaths::Fixtures()) + "/game";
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
