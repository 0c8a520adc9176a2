/*
 * Loads sprites and sound clips by path from a fixture folder and checks their sizes, names and
 * order, along with how failures are logged. Those tests build a Runtime over that folder and go
 * through its Resources, with a LogCapture to read the messages. The last test needs no assets: it
 * parks a routine on a Pending and steps the Runtime until the result arrives.
 */
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

using namespace Platform;

namespace {
const std::string kAssets = std::string(BuildPaths::Fixtures()) + "/platform/assets";
}

TEST(Resources, SpritesKnowTheirPixelSizeAndFoldersLoadSorted) {
    LogCapture log;
    Runtime rt{RuntimeOptions{kAssets}};
    Resources& res = rt.GetResources();
    Sprite* apple = res.LoadSprite("pics/apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Width(), 24);
    EXPECT_EQ(apple->Height(), 16);
    EXPECT_EQ(apple->Name(), "apple");
    EXPECT_EQ(res.LoadSprite("pics/apple"), apple) << "cached";

    auto all = res.LoadAllSprites("pics");
    ASSERT_EQ(all.size(), 2u) << "the broken file is skipped";
    EXPECT_EQ(all[0]->Name(), "apple");
    EXPECT_EQ(all[1]->Name(), "banana");
    EXPECT_TRUE(log.Contains("sprite not found: pics/notapng"));

    // Asked for twice on purpose: the loop below counts exact matches, so a report on each call
    // would give 2.
    EXPECT_EQ(res.LoadSprite("pics/none"), nullptr);
    EXPECT_EQ(res.LoadSprite("pics/none"), nullptr);
    int reports = 0;
    for (const auto& l : log.Lines())
        reports += l.text == "sprite not found: pics/none";
    EXPECT_EQ(reports, 1) << "a missing asset is reported once";

    auto* obj = SceneObject::Create("Pic");
    auto& img = obj->AddComponent<Image>();
    img.SetSprite(apple);
    img.SetNativeSize();
    EXPECT_EQ(obj->Rect().Size(), Vec2(24, 16));
}

TEST(Resources, AudioClipLengthComesFromTheWaveHeader) {
    Runtime rt{RuntimeOptions{kAssets}};
    AudioClip* beep = rt.GetResources().LoadAudio("sounds/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->Length(), 0.5f);
    EXPECT_EQ(rt.GetResources().LoadAllAudio("sounds").size(), 1u);
    LogCapture log;
    EXPECT_EQ(rt.GetResources().LoadAudio("sounds/none"), nullptr);
    EXPECT_TRUE(log.Contains("audio clip not found: sounds/none"));
}

TEST(Resources, PendingResultsWakeWaitingRoutines) {
    Runtime rt;
    Pending<std::string> pending;
    std::string got;
    // State goes in as parameters because a coroutine keeps those in its own frame; captures would
    // die with the temporary lambda after this statement.
    rt.StartRoutine([](Pending<std::string> p, std::string* out) -> Routine {
        co_await p.Wait();
        *out = p.Result();
    }(pending, &got));
    rt.Step(0.1f);
    EXPECT_EQ(got, "");
    // The waiting routine is checked only after the next Step, which gives it a turn to resume.
    pending.Complete("body");
    rt.Step(0.1f);
    EXPECT_EQ(got, "body");
}
