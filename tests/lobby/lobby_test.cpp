/*
 * Plays the fixture lobby through broadcast events and counted frames and checks how the lobby
 * controller answers. Each test makes its own LobbyRig and calls Visit, which loads the scene and
 * runs one frame, so anything due in a later frame needs another Frame. Answers are read from the
 * journal of heard events, which also holds the events the test sends itself, and from the state
 * of scene objects. What the persister holds lasts from one Visit to the next within a rig, which
 * is how finished aisles and continued games are tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/LarkmoorList.h"
#include "game/LarkmoorListContainer.h"
#include "lobby_support.h"
#include "platform/UiRect.h"
#include "pretend/components/PtdPositionMoverReceiver.h"
#include "tween/TweenComponents.h"

using namespace LobbyTest;
using Larkmoor::LobbyController;

namespace {

// Unlike Heard, this shows whether an event came more than once.
int Count(const std::vector<std::string>& heard, const std::string& ev) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), ev));
}

Talvero::PtdPositionMoverReceiver& Mover(LobbyRig& rig) {
    return *rig.Find("Canvas/Main/Street/Mover")->GetComponent<Talvero::PtdPositionMoverReceiver>();
}

bool Blocked(LobbyRig& rig, const std::string& name) {
    return rig.Find("Canvas/Main/Blockers/" + name)->ActiveSelf();
}

} // namespace

TEST(NewgameCheck, TheFirstVisitStartsANewGameLaterOnesContinueUntilTheStateIsCleared) {
    LobbyRig rig;
    const char* expected[] = {"newgamechecker/ev_newgame", "newgamechecker/ev_continue_game",
                              "newgamechecker/ev_continue_game"};
    for (const char* ev : expected) {
        rig.Visit();
        EXPECT_TRUE(rig.Heard(ev)) << ev;
        // Exactly one of the two events may come in each visit, so the counts must add up to 1.
        EXPECT_EQ(Count(rig.Heard(), "newgamechecker/ev_newgame") +
                      Count(rig.Heard(), "newgamechecker/ev_continue_game"),
                  1);
    }
    // Clearing the temporary objects makes the persister forget the earlier visits, so the next
    // one counts as the first again.
    rig.Persister().FlushTemporaryObjects();
    rig.Visit();
    EXPECT_TRUE(rig.Heard("newgamechecker/ev_newgame"));
}

TEST(LobbyController, FitsTheStreetToItsWidthAndNarrowsTheScrollAfterIntroAndOnContinuedGames) {
    LobbyRig rig;
    rig.Visit();
    // Street 3000 wide, visible area 1280: it reaches 860 beyond each side.
    EXPECT_FLOAT_EQ(rig.Find("Canvas/Main/Street/Bg")->Rect().AnchoredPosition().x, 860);
    EXPECT_FLOAT_EQ(rig.Find("Canvas/Main/Street/Fg")->Rect().AnchoredPosition().x, 860);
    // Half of the width that does not fit: (3000 - 1280) / 2 = 860. The limits are given as lowest
    // and highest x.
    EXPECT_EQ(Mover(rig).m_xMoveLimit, Platform::Vec2(-860, 860));

    auto tailA = rig.Find("Canvas/Main/Street/TailA")->GetComponents<Talvero::TweenMove>();
    ASSERT_EQ(tailA.size(), 2u);
    for (auto* t : tailA)
        EXPECT_FLOAT_EQ(t->m_moveData[0].m_pos.x, -860);
    // The last tween of the first object (x 300) sets the push: (860 + 300) x 1.285.
    Platform::SceneObject* tailB = rig.Find("Canvas/Main/Street/TailB");
    auto* tw = tailB->GetComponent<Talvero::TweenMove>();
    // The push is 1160 x 1.285 = 1490.6, so the target moves from 2000 to 509.4.
    EXPECT_FLOAT_EQ(tw->m_moveData[0].m_pos.x, 2000 - 1160 * 1.285f);
    // The tween plays to the fitted target, not to the one it was set up with.
    tw->Play();
    // UpdateTween returns false once the tween has finished; the loop needs no body.
    while (tw->UpdateTween(0.25f)) {
    }
    EXPECT_NEAR(tailB->Rect().AnchoredPosition().x, 2000 - 1160 * 1.285f, 1e-2);

    rig.Send("intro", "ev_intro_done");
    // The intro takes 300 off the highest x only: 860 - 300 = 560.
    EXPECT_EQ(Mover(rig).m_xMoveLimit, Platform::Vec2(-860, 560));

    // A wider visible area: the street reaches 700 beyond each side now, the intro's narrowing stays,
    // and the tails follow as if fitted to that width.
    Platform::UiRect& area = rig.Find("Canvas/Main/Lobby")->Rect();
    // Axis 0 is the width. The controller refits the street in the next frame.
    area.SetSizeWithCurrentAnchors(0, 1600);
    rig.Frame();
    // (3000 - 1600) / 2 = 700, and 700 - 300 = 400 at the narrowed end.
    EXPECT_EQ(Mover(rig).m_xMoveLimit, Platform::Vec2(-700, 400));
    for (auto* t : tailA)
        EXPECT_FLOAT_EQ(t->m_moveData[0].m_pos.x, -700);
    // The push of the first fit is not added to this one: 2000 - (700 + 300) x 1.285 = 715.
    EXPECT_FLOAT_EQ(tw->m_moveData[0].m_pos.x, 2000 - 1000 * 1.285f);
    // The street stood at 860, beyond the new highest x, and is brought back to 400.
    EXPECT_FLOAT_EQ(rig.Find("Canvas/Main/Street/Bg")->Rect().AnchoredPosition().x, 400);
    area.SetSizeWithCurrentAnchors(0, 1280);
    rig.Frame();

    rig.Visit(); // a continued game
    // A continued game is narrowed by 400 instead of 300, and without any intro event: 860 - 400 =
    // 460.
    EXPECT_EQ(Mover(rig).m_xMoveLimit, Platform::Vec2(-860, 460));
}

TEST(LobbyController, ArrowsShowOnlyTowardsWhereTheStreetGoesOnOnceANavigationHasEnded) {
    LobbyRig rig;
    rig.Visit();
    Platform::SceneObject* left = rig.Find("Canvas/Main/ArrowLeft");
    Platform::SceneObject* right = rig.Find("Canvas/Main/ArrowRight");
    Platform::UiRect& street = rig.Find("Canvas/Main/Street/Bg")->Rect();
    // The street starts at its left end (limits -860 .. 860).
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());

    struct Case {
        float x;
        bool left, right;
    };
    // The highest x is the street's left end and the lowest its right end. Half a unit away from
    // an end, at -859.5, still counts as being there; 10 units away, at -850, does not.
    const Case cases[] = {{0, true, true}, {-860, true, false}, {-859.5f, true, false}, {-850, true, true},
                          {860, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The arrows keep what the previous case left them with until the navigation ends, so
        // their state is noted before it starts.
        const bool wasLeft = left->ActiveSelf(), wasRight = right->ActiveSelf();
        rig.Send("nav", "ev_nav_start");
        street.SetAnchoredPosition({c.x, 0});
        rig.Frame();
        EXPECT_EQ(left->ActiveSelf(), wasLeft) << "no change while the street moves";
        EXPECT_EQ(right->ActiveSelf(), wasRight);
        rig.Send("nav", "ev_nav_end");
        rig.Frame();
        EXPECT_EQ(left->ActiveSelf(), c.left);
        EXPECT_EQ(right->ActiveSelf(), c.right);
    }
    // The intro narrows the left end: there the street is at it.
    rig.Send("intro", "ev_intro_done");
    // 560 is the highest x after the intro, 860 - 300; before it, both arrows would show here.
    street.SetAnchoredPosition({560, 0});
    rig.Frame();
    EXPECT_FALSE(left->ActiveSelf());
}

TEST(LobbyController, WithoutMoveTweensOnTheFirstTailTheSecondMovesLeftBy1285Thousandths) {
    LobbyRig rig;
    rig.Visit();
    auto* tw = rig.Find("Canvas/Main/Street/TailB")->GetComponent<Talvero::TweenMove>();
    // Taken after the visit has fitted the street, as the direct call to SetBGLimit below works on
    // the target as it then stands.
    const float before = tw->m_moveData[0].m_pos.x;
    // The backdrop takes the place of the first tail, so there is no distance to scale and the
    // push is 1.285 itself.
    rig.Lobby().m_lastAisleTween[0] = rig.Find("Canvas/Main/Street/Bg");
    rig.Lobby().SetBGLimit();
    EXPECT_FLOAT_EQ(tw->m_moveData[0].m_pos.x, before - 1.285f);
}

TEST(LobbyController, TurnsTheBunnyTowardsTheTappedEntranceAtItsXToTheRight) {
    LobbyRig rig;
    rig.Visit();
    struct Case {
        const char* sender;
        const char* ev;
        const char* turn; // nullptr: no turn
    };
    // The part of the sender after "tap_" names the entrance, whose x is compared with the
    // bunny's, here 0. An equal x counts as right.
    const Case cases[] = {
        {"tap_fruit", "ev_tap", "lobbycontroller/ev_turn_right"}, // exactly at the bunny's x
        {"tap_dairy", "ev_tap", "lobbycontroller/ev_turn_left"},
        {"tap_bakery", "ev_tap", "lobbycontroller/ev_turn_right"},
        {"tap_cashier", "ev_to_cashier", "lobbycontroller/ev_turn_left"},
        {"tap_Dairy", "ev_tap", nullptr}, // names are matched in lower case only
        {"tap_meat", "ev_tap", nullptr},  // no such entrance
        {"tap_", "ev_tap", nullptr},      // no aisle named at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        rig.Ear().m_heard.clear();
        rig.Send(c.sender, c.ev);
        std::vector<std::string> turns;
        // The journal holds the sent tap too, so only the controller's own events are picked out.
        for (const auto& h : rig.Heard())
            if (h.starts_with("lobbycontroller/")) turns.push_back(h);
        if (c.turn)
            EXPECT_EQ(turns, std::vector<std::string>{c.turn});
        else
            EXPECT_TRUE(turns.empty());
    }

    // The bunny facing right is the one that counts once it is the one shown.
    rig.Find("Canvas/Main/BunnyLeft")->SetActive(false);
    rig.Find("Canvas/Main/BunnyRight")->SetActive(true);
    rig.Find("Canvas/Main/BunnyRight")->Rect().SetAnchoredPosition({600, -200});
    rig.Ear().m_heard.clear();
    rig.Send("tap_bakery", "ev_tap");
    // The bakery is to the right of x 0 but to the left of 600, so the answer changes with the
    // bunny that is shown.
    EXPECT_TRUE(rig.Heard("lobbycontroller/ev_turn_left"));
}

TEST(LobbyController, IdlesMoreThanFourSecondsAfterNavigationUnlessATurnStopsTheTimer) {
    LobbyRig rig;
    rig.Visit();
    rig.Send("nav", "ev_nav_end");
    EXPECT_TRUE(rig.Lobby().IsIdleTimerRunning());
    // A frame lasts 1/16 s, which adds up without rounding, so 64 frames are exactly 4 s. That is
    // not yet more than four seconds; the 65th frame is.
    rig.Frames(64); // exactly 4 s
    EXPECT_FALSE(rig.Heard("lobby/ev_idle"));
    rig.Frame();
    EXPECT_EQ(Count(rig.Heard(), "lobby/ev_idle"), 1);
    // Another 6.25 s without a second event: the timer does not start again by itself.
    rig.Frames(100);
    EXPECT_EQ(Count(rig.Heard(), "lobby/ev_idle"), 1);

    struct Case {
        const char* sender;
        const char* ev;
        bool idles;
    };
    const Case cases[] = {
        {"tap_dairy", "ev_tap", false}, // an entrance is found: the bunny turns
        {"tap_meat", "ev_tap", true},   // nothing to turn to
        {"nav", "ev_nav_start", false}, // navigation again
        {"tap_cashier", "ev_to_cashier", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        rig.Ear().m_heard.clear();
        rig.Send("nav", "ev_nav_end");
        // The event comes after 2 s, while the timer is still running. The 100 frames after it
        // would take the timer to 8.25 s, so silence means that it was stopped.
        rig.Frames(32);
        rig.Send(c.sender, c.ev);
        rig.Frames(100);
        EXPECT_EQ(rig.Heard("lobby/ev_idle"), c.idles);
    }
}

TEST(LobbyController, ATappedListRowTurnsTheBunnyAtOnceAndNamesItsAisleOneFrameLater) {
    LobbyRig rig;
    rig.Visit();
    rig.Ear().m_heard.clear();
    // The number counts the blockers from 1, and the capital letter is accepted here, unlike in a
    // tap's sender.
    rig.Send("list", "ev_row_Aisle2"); // the second blocker is Closed_fruit
    EXPECT_TRUE(rig.Heard("lobbycontroller/ev_turn_right"));
    EXPECT_FALSE(rig.Heard("list/ev_fruit"));
    rig.Frame();
    EXPECT_EQ(Count(rig.Heard(), "list/ev_fruit"), 1);

    // A row that names no blocker does nothing, and says so.
    rig.Ear().m_heard.clear();
    rig.Send("list", "ev_row_aisle9");
    rig.Frame();
    // The one entry is the event sent above; nothing was added in answer to it.
    EXPECT_EQ(rig.Heard(), std::vector<std::string>{"list/ev_row_aisle9"});
    EXPECT_TRUE(rig.log.Contains("aisle9 names no aisle blocker"));
}

TEST(LobbyController, FinishedAislesAreTickedAndBlockedAndTheLastOneCompletesTheNextVisit) {
    LobbyRig rig;
    rig.Visit();
    for (const char* b : {"Closed_dairy", "Closed_fruit", "Closed_bakery"})
        EXPECT_FALSE(Blocked(rig, b)) << b;
    // Its expected state is that of the scene, so the controller must leave this blocker alone on
    // both visits.
    EXPECT_TRUE(Blocked(rig, "Closed_meat")); // neither listed nor finished: as the scene has it

    // Finishing an aisle only changes the persisted data; ticks and blockers follow when the lobby
    // is loaded again.
    rig.FinishAisle(1);
    rig.FinishAisle(2);
    rig.Visit();
    EXPECT_TRUE(Blocked(rig, "Closed_dairy"));
    EXPECT_TRUE(Blocked(rig, "Closed_fruit"));
    EXPECT_FALSE(Blocked(rig, "Closed_bakery"));
    EXPECT_TRUE(Blocked(rig, "Closed_meat"));
    auto* list = rig.Find("Canvas/Main/ListView")->GetComponent<Larkmoor::LarkmoorList>();
    // Finished aisles keep their rows, with the done image at index 1, while the persister's list
    // below is down to the one still to do.
    ASSERT_EQ(list->Containers().size(), 3u);
    for (auto* row : list->Containers()) {
        const bool finished = row->GetItemName() != "aisle3";
        EXPECT_EQ(row->IndexImageDone(), finished ? 1 : 0) << row->GetItemName();
    }
    const auto* remaining = rig.Persister().GetItemList("aisle");
    ASSERT_NE(remaining, nullptr);
    ASSERT_EQ(remaining->size(), 1u);
    EXPECT_EQ(remaining->front().name, "aisle3");
    rig.Frames(10);
    EXPECT_FALSE(rig.Heard("lobby/ev_all_done"));

    rig.FinishAisle(3);
    rig.Visit();
    // Visit has run just one frame, so the event is due in the next one, and only once.
    EXPECT_FALSE(rig.Heard("lobby/ev_all_done")); // not in the frame of initialisation
    rig.Frame();
    EXPECT_EQ(Count(rig.Heard(), "lobby/ev_all_done"), 1);
    rig.Frames(10);
    EXPECT_EQ(Count(rig.Heard(), "lobby/ev_all_done"), 1);
}
