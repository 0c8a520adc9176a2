/*
 * Boots the game into its menu on the given data folder and records event ids.
 */
#include "rating_support.h"

#include "BuildPaths.h"
#include "platform/Files.h"

namespace RatingTest {

GameRun::GameRun(const std::string& dataFolder)
    : rt(Platform::RuntimeOptions{BuildPaths::Assets(), {1280, 720}, 0.125f}) {
    Platform::DataFolder::SetPath(dataFolder);
    // Hooked before loading to catch the menu's events; the destructor unhooks the captured this.
    m_hook = Platform::Trace::AddEventHook([this](std::string_view id) { events.emplace_back(id); });
    rt.LoadBuildList();
    rt.LoadSceneNow("menu");
    Frames(1);
}

GameRun::~GameRun() {
    Platform::Trace::RemoveEventHook(m_hook);
}

} // namespace RatingTest
