/*
 * Exercises the menu and the game-wide system in whole runs: music, the sound switch, the banner,
 * the menu's buttons and the aisle descriptions. Each test starts in the menu scene of its own
 * run, acts through the system or a simulated click, and then reads the sound sources, the scene
 * objects or the log. Some effects, such as a scene load, show only after a frame, so tests step
 * frames between the action and the check.
 */
#include <gtest/gtest.h>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "game/Constants.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorMenu.h"
#include "game_support.h"
#include "platform/EventTrigger.h"
#include "pretend/PtdPersister.h"
#include "tween/TweenComponents.h"

using namespace Larkmoor;
using namespace GameTest;

namespace {

struct GameSystem : ::testing::Test {
    // Declared before the run so that it is destroyed after it: the folder outlives the game that
    // uses it.
    TempFolder data{"system"};
    std::unique_ptr<GameRun> run;
    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        run = std::make_unique<GameRun>();
    }
    Talvero::SfxManager& Sfx() {
        return *run->Engine().GetSystem<Talvero::AudioSystem>()->GetManager<Talvero::SfxManager>();
    }
    // Counts sources by clip name, so music started a second time would show up as 2 even though
    // it sounds like one tune.
    int ChannelsWith(const std::string& clip) {
        int n = 0;
        for (Talvero::CSound* c : Sfx().Sources())
            if (c->GetAudioName() == clip) ++n;
        return n;
    }
    // Calls the trigger directly, without any hit test on the screen. If the button has no
    // trigger, the assertion leaves only this helper, and the calling test goes on.
    void Click(const std::string& button) {
        Platform::EventTrigger* trigger = run->Get<Platform::EventTrigger>("Canvas/" + button);
        ASSERT_NE(trigger, nullptr);
        trigger->OnPointerClick(Platform::PointerEventData{});
    }
};

} // namespace

TEST_F(GameSystem, MenuMusicStartsOnceAndLoopsAcrossScenes) {
    EXPECT_EQ(std::string(Constants::SfxBackground), "bg_kids_menu");
    EXPECT_EQ(run->System().GetCurrentBGM(), "bg_kids_menu");
    // Stopping all sounds asks the game system which music to spare.
    EXPECT_EQ(run->Engine().GetSystem<Talvero::IBackgroundMusicSource>(), &run->System());
    run->Frames(2);
    EXPECT_TRUE(Sfx().IsSoundPlaying("bg_kids_menu"));
    // The clip is half a second long: it goes on looping, through scene changes.
    run->Enter("aisle");
    // Ten frames of 0.125 s make 1.25 s, more than two lengths of the clip, so it can still be
    // playing only because it loops.
    run->Frames(10);
    EXPECT_TRUE(Sfx().IsSoundPlaying("bg_kids_menu"));
    EXPECT_EQ(ChannelsWith("bg_kids_menu"), 1);

    // A system started while the music already plays leaves it alone and claims none.
    auto& second = Platform::SceneObject::Create("Second")->AddComponent<LarkmoorSystem>();
    second.StartSystem(run->Engine());
    EXPECT_EQ(second.GetCurrentBGM(), "");
    EXPECT_EQ(ChannelsWith("bg_kids_menu"), 1);
}

TEST_F(GameSystem, SoundSwitchIsTheVolumeAndIsNotSaved) {
    EXPECT_TRUE(run->System().IsSoundOn());
    run->System().SetIsSoundOn(false);
    EXPECT_FALSE(run->System().IsSoundOn());
    EXPECT_FLOAT_EQ(Sfx().Volume(), 0.0f);
    // Saving while the sound is off is the moment at which the switch could leak into the file.
    // The persister still holds volume 1, while the sound manager is at 0.
    run->Engine().GetSystem<Talvero::GamePersisters>()->SaveAll();
    EXPECT_FLOAT_EQ(run->Engine()
                        .GetSystem<Talvero::GamePersisters>()
                        ->GetPersister<Talvero::PtdPersister>()
                        ->SoundVolume(),
                    1.0f);
    run->System().SetIsSoundOn(true);
    EXPECT_FLOAT_EQ(Sfx().Volume(), 1.0f);
}

TEST_F(GameSystem, BannerIsHiddenOnlyInTheMenuWhileTheMenuSaysSo) {
    EXPECT_TRUE(run->log.Contains("hide banner"));
    EXPECT_FALSE(run->System().m_isShowBannerOnMenu);
    EXPECT_TRUE(run->System().IsInHideBannerScene());
    run->Enter("aisle");
    EXPECT_EQ(run->System().CurrentScene(), 1);
    EXPECT_FALSE(run->System().IsInHideBannerScene());
    run->Enter("menu");
    EXPECT_TRUE(run->System().IsInHideBannerScene());
    // Hiding needs both conditions, the menu scene and the menu's wish. The aisle above failed the
    // first; this call takes away the second while the menu is still open.
    run->System().HideBannerInMenu(false);
    EXPECT_FALSE(run->System().IsInHideBannerScene());
    // Emptied so that the line looked for next can only come from this ShowBanner call.
    run->log.Clear();
    run->System().ShowBanner(true);
    EXPECT_TRUE(run->log.Contains("show banner"));
    EXPECT_EQ(run->System().MoreGamesLink(), "https://example.org/more");
}

TEST_F(GameSystem, SoundButtonTogglesAndShowsTheSoundOffMark) {
    Platform::SceneObject* off = run->Find("Canvas/SoundOff");
    EXPECT_FALSE(off->ActiveSelf());
    Click("Sound");
    EXPECT_FALSE(run->System().IsSoundOn());
    EXPECT_TRUE(off->ActiveSelf());
    Click("Sound");
    EXPECT_TRUE(run->System().IsSoundOn());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(GameSystem, PlayButtonStopsTheStartSoundsAndLoadsThePlayScene) {
    run->Frame();
    EXPECT_TRUE(Sfx().IsSoundInSources("menu_hello"));
    Click("Play");
    EXPECT_FALSE(Sfx().IsSoundInSources("menu_hello"));
    // The click only asks for the scene; it becomes the active one in the next frame. Stopping the
    // start sounds has already happened by then, with the background music spared.
    run->Frame();
    EXPECT_EQ(run->rt.ActiveScene().name, "aisle");
    EXPECT_TRUE(Sfx().IsSoundInSources("bg_kids_menu"));
}

TEST_F(GameSystem, ATapOnAMenuCharacterIsAnsweredWithItsSoundAndItsOwnMotionOnly) {
    run->Frame();
    Click("Bunny");
    EXPECT_TRUE(Sfx().IsSoundInSources("voice_done"));
    auto tweens = run->Find("Canvas/Bunny")->GetComponents<Talvero::TweenScale>();
    // The character carries two scale tweens, and the tap may start only the second. The order of
    // the components therefore matters to this check.
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_FALSE(tweens[0]->IsPlaying());
    EXPECT_TRUE(tweens[1]->IsPlaying());
    // A scene load begun by the tap would show after this frame, as it does for the play button.
    run->Frame();
    EXPECT_EQ(run->rt.ActiveScene().name, "menu");
}

TEST_F(GameSystem, AisleDescriptionsLoadByIdFromTheirTemplates) {
    run->System().InitAisleData("dairy");
    LarkmoorAisle* dairy = run->System().GetAisleData();
    ASSERT_NE(dairy, nullptr);
    EXPECT_EQ(dairy->m_aisleName, "dairy");
    EXPECT_EQ(dairy->m_totalEachItem, 2);
    ASSERT_EQ(dairy->m_items.size(), 3u);
    EXPECT_EQ(dairy->m_items[2].category, "spread");
    EXPECT_EQ(dairy->m_items[2].item[1].name, "yogurt");
    ASSERT_NE(dairy->m_items[2].item[1].sprite, nullptr);
    EXPECT_EQ(dairy->m_items[2].item[1].sprite->Path(), "goods/yogurt");

    // Looking another one up leaves the current aisle as it is.
    LarkmoorAisle* lobby = run->System().GetAisleData("lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->m_isLobbyItem);
    EXPECT_EQ(run->System().GetAisleData(), dairy);
    EXPECT_EQ(run->System().GetAisleData("dairy"), dairy);

    // Making an unknown aisle current clears the current one to null and logs the path it tried. A
    // plain lookup by id, as above, never replaces the current aisle.
    run->System().InitAisleData("nowhere");
    EXPECT_EQ(run->System().GetAisleData(), nullptr);
    EXPECT_TRUE(run->log.Contains("no aisle description at aisles/nowhere"));
}
