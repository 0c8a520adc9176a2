/*
 * Runs the game against a temporary data folder and checks how consent to the privacy policy is
 * asked for, stored and remembered. The tests build a GameRun, press the screen's buttons by
 * calling its handlers directly, step frames of 0.125 s so that fades can pass, and then read the
 * visible state, the recorded link events or the saved file. The folder outlives a run, so a
 * second run can start from what the first one saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/Graphics.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/PtdSystem.h"
#include "privacy/PrivacyPolicyManager.h"
#include "privacy/PrivacyPolicyPersister.h"
#include "rating_support.h"

using namespace Talvero;
using RatingTest::GameRun;

namespace {

// Compared with the whole file text, so a change of spacing or an added field fails the tests.
const char* kBeforeConsent = R"({"m_firstStart":true})";
const char* kAfterConsent = R"({"m_firstStart":false})";

struct Consent : ::testing::Test {
    RatingTest::TempFolder data{"consent"};

    static PrivacyPolicyManager& Screen(GameRun& run) { return run.System<PrivacyPolicyManager>(); }
    static bool Shown(GameRun& run) { return Screen(run).Owner()->ActiveSelf(); }
    static Platform::UiRect& Button(GameRun& run, const char* name) {
        return Screen(run).Owner()->FindChild(std::string("Panel/") + name)->Rect();
    }
    static int Opened(const GameRun& run, const std::string& url) {
        return static_cast<int>(std::count(run.events.begin(), run.events.end(), "link:" + url));
    }
};

TEST_F(Consent, FirstStartWritesEverySaveFileAndShowsTheScreenOnce) {
    {
        // The block ends this run before the second one starts on the same folder; Engine() goes
        // through a static instance, so two runs must not overlap.
        GameRun run(data.path);
        for (const char* file :
             {"ptddata.txt", "larkmoorsupermarket.txt", "ratedata.txt", "privacypolicy.txt", "crosspromo.txt"})
            EXPECT_TRUE(std::filesystem::exists(data.File(file))) << file;
        EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kBeforeConsent);
        ASSERT_TRUE(Shown(run));
        auto& screen = Screen(run);

        // Waiting and fading in: presses do nothing.
        EXPECT_TRUE(screen.IsLocked());
        screen.AcceptClick(Button(run, "Accept"));
        screen.PPClick(Button(run, "PrivacyPolicy"));
        run.Frames(3);
        EXPECT_TRUE(screen.IsLocked());
        screen.AcceptClick(Button(run, "Accept"));
        EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kBeforeConsent);
        EXPECT_EQ(Opened(run, screen.m_privacyPolicyURL), 0);

        // Ten frames have run after this, counting the one in GameRun's constructor: 1 + 3 + 6, or
        // 1.25 s. After the first four, 0.5 s, the screen was still locked.
        run.Frames(6);
        ASSERT_FALSE(screen.IsLocked());
        EXPECT_FLOAT_EQ(screen.m_content->Alpha(), 1.0f);
        screen.OnButtonPressed(Button(run, "Accept"));
        EXPECT_FLOAT_EQ(Button(run, "Accept").LocalScale().x, 0.95f);
        screen.AcceptClick(Button(run, "Accept"));
        EXPECT_FLOAT_EQ(Button(run, "Accept").LocalScale().x, 1.0f);
        // Written at the moment of consent, before the screen has gone.
        EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kAfterConsent);
        EXPECT_TRUE(Shown(run));
        screen.AcceptClick(Button(run, "Accept"));
        run.Frames(6);
        EXPECT_FALSE(Shown(run));
        EXPECT_FALSE(screen.IsLocked());
    }
    GameRun second(data.path);
    second.Frames(10);
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kAfterConsent);
}

TEST_F(Consent, TheDocumentsOpenThroughTheLinkOpener) {
    GameRun run(data.path);
    run.Frames(10);
    auto& screen = Screen(run);
    screen.PPClick(Button(run, "PrivacyPolicy"));
    screen.TOSClick(Button(run, "TermsOfService"));
    EXPECT_EQ(Opened(run, screen.m_privacyPolicyURL), 1);
    EXPECT_EQ(Opened(run, screen.m_termsOfServiceURL), 1);
    // With position 0, rfind can match just at the start, so this is a prefix test.
    EXPECT_EQ(screen.m_privacyPolicyURL.rfind("https://", 0), 0u);
    EXPECT_TRUE(Shown(run));
}

TEST_F(Consent, WithTheScreenOutOfUseNothingShowsAndTheFileKeepsTheFirstStart) {
    GameRun run(data.path);
    run.System<PtdSystem>().m_PPTosActive = false;
    // The flag changes after GameRun has brought the game up, so StartSystem runs again to take it
    // into account.
    Screen(run).StartSystem(run.Engine());
    run.Frames(10);
    EXPECT_FALSE(Shown(run));
    EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kBeforeConsent);
}

TEST_F(Consent, AnUnreadableFileIsKeptAsideAndTheScreenShows) {
    // Written before GameRun, because the file is read while the run is constructed; the JSON
    // breaks off inside a value.
    RatingTest::WriteText(data.File("privacypolicy.txt"), "{\"m_firstStart\":fal");
    GameRun run(data.path);
    EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt.corrupt")), "{\"m_firstStart\":fal");
    EXPECT_EQ(RatingTest::ReadText(data.File("privacypolicy.txt")), kBeforeConsent);
    EXPECT_TRUE(Shown(run));
}

} // namespace
