/*
 * Enters four fixture scenes in one run and fails if anything was logged at a level other than
 * Info, showing those lines.
 */
#include <gtest/gtest.h>

#include "game_support.h"

using namespace GameTest;

TEST(GameFixtures, ScenesLoadWithoutProblems) {
    TempFolder data{"fixtures"};
    Platform::DataFolder::SetPath(data.path);
    GameRun run;
    for (const char* scene : {"aisle", "fruit", "cart", "menu"})
        run.Enter(scene);
    std::string problems;
    for (const auto& line : run.log.Lines())
        if (line.level != Platform::LogLevel::Info) problems += line.text + "\n";
    EXPECT_EQ(problems, "");
}
