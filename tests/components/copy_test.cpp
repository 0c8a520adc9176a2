#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components_support.h"
#include "platform/ObjectLoader.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

using namespace ComponentsTest;

namespace {

// A copy is written out and read back through the one list of editor fields each script
// declares, so a copy whose editor data differs from its original's shows a field that does not
// come back as it was written (or a script that cannot be made from its name).
class Copies : public ::testing::TestWithParam<const char*> {};

TEST_P(Copies, EveryObjectOfTheSceneCopiesWithTheSameEditorData) {
    Stage s(GetParam());
    Platform::SceneObject* main = s.rt->FindObject("Canvas/Main");
    ASSERT_NE(main, nullptr);
    const size_t count = main->ChildCount();
    int copied = 0;
    for (size_t i = 0; i < count; ++i) {
        Platform::SceneObject& original = *main->Child(i);
        if (original.Name() == "Ear") continue;
        Platform::SceneObject* copy = Platform::Instantiate(original, nullptr);
        ASSERT_NE(copy, nullptr) << original.Name();
        copy->SetName(original.Name());
        std::vector<Platform::SceneObject*> outside, copyOutside;
        nlohmann::json before = Platform::SerializeObject(original, outside);
        nlohmann::json after = Platform::SerializeObject(*copy, copyOutside);
        EXPECT_EQ(after.dump(1), before.dump(1)) << original.Name();
        EXPECT_EQ(copyOutside, outside) << original.Name();
        s.rt->Destroy(copy);
        ++copied;
    }
    EXPECT_GT(copied, 0);
    EXPECT_FALSE(s.log.Contains("cannot copy an unregistered script"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, Copies,
                         ::testing::Values("arrange", "spawn", "particles", "records", "puzzle", "broken"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
