// The real fruit aisle turned between landscape and portrait while the child plays: a good dropped
// beside the cart glides back onto the shelf of the screen's current shape.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "util/RectExt.h"
#include "util/UiRectExtensions.h"

using namespace Platform;

namespace {

const char* const kGoods[] = {"apple",      "banana",   "grapes", "strawberry", "pear",
                              "watermelon", "cherries", "lemon",  "pineapple"};

// The good lies on the shelf, at its place for the screen's shape.
void ExpectOnItsShelfPlace(Runtime& rt, const std::string& good, Vec2 home) {
    SceneObject* g = rt.FindObject("Canvas/Root/Main/" + good);
    SceneObject* shelf = rt.FindObject("Canvas/Root/Main/Shelf");
    ASSERT_TRUE(g && shelf);
    EXPECT_NEAR(g->Rect().AnchoredPosition().x, home.x, 0.01f);
    EXPECT_NEAR(g->Rect().AnchoredPosition().y, home.y, 0.01f);
    const Rect onScreen = Talvero::UiRectExtensions::RectAgainstRoot(g->Rect());
    const Rect shelfOnScreen = Talvero::UiRectExtensions::RectAgainstRoot(shelf->Rect());
    EXPECT_TRUE(Talvero::RectExt::Intersects(onScreen, shelfOnScreen)) << good << " is off the shelf";
}

} // namespace

TEST(AisleTurn, AGoodDroppedBesideTheCartGlidesBackOntoTheShelfOfTheCurrentShape) {
    setenv("LARKMOOR_RANDOM_SEED", "11", 1);
    setenv("LARKMOOR_HOUSE_ADS", "off", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "larkmoor_aisle_turn";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data.string());
    LogCapture log;
    RuntimeOptions o;
    o.assetsDir = BuildPaths::Assets();
    o.screenSize = {1280, 720};
    Runtime rt(o);
    ASSERT_TRUE(rt.LoadBuildList());
    // The first scene brings the game's lasting systems; the aisle follows.
    ASSERT_TRUE(rt.LoadSceneNow(rt.BuildList().front()));
    InputScript accept;
    ASSERT_TRUE(accept.Parse("wait 0.8\ntap Engine/PrivacyPolicyManager(Clone)/Panel/Accept\nwait 0.5\n"));
    rt.SetBeforeUpdate([&] { accept.Tick(rt); });
    for (int frame = 0; frame < 200 && !accept.Finished() && !accept.Failed(); ++frame)
        rt.Step(o.fixedDeltaTime);
    ASSERT_FALSE(accept.Failed()) << accept.Error();
    ASSERT_TRUE(rt.LoadSceneNow("aisle_fruit"));
    rt.Run(90);

    // Each good's shelf place in both shapes, as the scene gives them.
    std::vector<Vec2> landscape, portrait;
    for (const char* good : kGoods) {
        SceneObject* g = rt.FindObject(std::string("Canvas/Root/Main/") + good);
        ASSERT_NE(g, nullptr) << good;
        landscape.push_back(g->Rect().PlacementFor(ScreenLayout::Landscape).anchoredPosition);
        portrait.push_back(g->Rect().PlacementFor(ScreenLayout::Portrait).anchoredPosition);
    }
    ASSERT_NE(landscape[0], portrait[0]);

    // Dropped on the floor below the shelf, far from the cart; the screen turns between drags and
    // once while the finger holds the good.
    struct Step {
        Vec2 screen;
        bool midDrag;
        size_t good;
    };
    const Step steps[] = {
        {{720, 1280}, false, 0}, {{1280, 720}, false, 0}, {{720, 1280}, true, 4}, {{1280, 720}, true, 4}};
    for (const Step& step : steps) {
        const std::string good = kGoods[step.good];
        SCOPED_TRACE(good + (step.midDrag ? " mid-drag" : " between drags"));
        InputScript script;
        ASSERT_TRUE(script.Parse("drag Canvas/Root/Main/" + good + " Canvas@-300,-420 0.5\nwait 1.5\n"));
        if (!step.midDrag) rt.SetScreenSize(step.screen);
        bool turned = !step.midDrag;
        rt.SetBeforeUpdate([&] { script.Tick(rt); });
        for (int frame = 0; frame < 400 && !script.Finished() && !script.Failed(); ++frame) {
            // A quarter second into the drag, the finger still down.
            if (!turned && frame == 15) {
                rt.SetScreenSize(step.screen);
                turned = true;
            }
            rt.Step(o.fixedDeltaTime);
        }
        rt.SetBeforeUpdate(nullptr);
        ASSERT_FALSE(script.Failed()) << script.Error();
        const bool tall = step.screen.y > step.screen.x;
        ExpectOnItsShelfPlace(rt, good, tall ? portrait[step.good] : landscape[step.good]);
    }
}
