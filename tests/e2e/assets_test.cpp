// In-process checks of the real assets: every scene of the build list loads without a problem,
// the lobby's list names only aisles that exist, the sound switch reaches the music, and the
// engine object's systems and the grown-ups' links are set up as the game expects, and on a portrait
// phone everything a child taps or drags is at least a finger's pad across.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "BuildPaths.h"
#include "ads/AdSystem.h"
#include "audio/AudioSystem.h"
#include "audio/BgmManager.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "crosspromo/CrossPromoManager.h"
#include "game/LarkmoorAisle.h"
#include "game/LarkmoorCartItemSave.h"
#include "game/LarkmoorMenu.h"
#include "game/LarkmoorPersister.h"
#include "game/LarkmoorShop.h"
#include "game/LarkmoorSystem.h"
#include "game/LobbyController.h"
#include "game/stations/CashierController.h"
#include "platform/EventSystem.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "pretend/PtdGameController.h"
#include "pretend/components/PtdNavigatorScene.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/UrlButton.h"
#include "privacy/PrivacyPolicyManager.h"
#include "rating/RateGameManager.h"

namespace {

// A save folder of this process, so that test programs of several build folders can run at the
// same time; emptied unless the save of an earlier run is wanted.
std::string DataDir(const std::string& tag, bool fresh) {
    auto dir = std::filesystem::temp_directory_path() /
               ("larkmoor-e2e-" + tag + "-" + std::to_string(static_cast<long>(getpid())));
    if (fresh) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The game on the real assets, started in its first scene like the executable does. A run with
// freshSave false is a restart on the save an earlier run of the same tag left (keepSave).
struct AssetsRun {
    explicit AssetsRun(const std::string& tag, bool freshSave = true) : dataDir(DataDir(tag, freshSave)) {
        Platform::DataFolder::SetPath(dataDir);
        EXPECT_TRUE(rt.LoadBuildList());
        EXPECT_TRUE(rt.LoadSceneNow(rt.BuildList().front()));
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.Step(1.0f / 60.0f);
    }
    // The grown-ups' answer: until then the consent panel covers every scene. Returns once the
    // panel has faded away.
    void AcceptConsent() {
        Frames(50);
        const Platform::Vec2 accept =
            rt.FindObject("Engine/PrivacyPolicyManager(Clone)/Panel/Accept")->Rect().WorldPosition();
        Platform::Input::InjectPointerDown(accept);
        Frames(1);
        Platform::Input::InjectPointerUp(accept);
        Frames(60);
    }
    // Loads like a scene change in play (the systems hear of it) and runs a few frames.
    void Enter(const std::string& scene) {
        rt.LoadScene(scene);
        Frames(3);
    }
    ~AssetsRun() {
        std::error_code ec;
        if (!keepSave) std::filesystem::remove_all(dataDir, ec);
    }
    Talvero::TalEngine& Engine() { return *Talvero::TalEngine::Instance(); }
    std::string dataDir;
    bool keepSave = false;
    Platform::LogCapture log;
    Platform::Runtime rt{Platform::RuntimeOptions{BuildPaths::Assets(), {1280, 720}, 1.0f / 60.0f}};
};

std::string Errors(const Platform::LogCapture& log) {
    std::string out;
    for (const auto& line : log.Lines())
        if (line.level == Platform::LogLevel::Error) out += line.text + "\n";
    return out;
}

TEST(Assets, EveryBuildSceneLoadsWithoutProblems) {
    AssetsRun run("scenes");
    ASSERT_GE(run.rt.BuildList().size(), 8u);
    for (const std::string& scene : run.rt.BuildList()) {
        SCOPED_TRACE(scene);
        run.Enter(scene);
        EXPECT_EQ(run.rt.ActiveScene().name, scene);
        EXPECT_EQ(Errors(run.log), "");
        run.log.Clear();
    }
}

// What a finger can reach on a portrait phone: every object that handles the pointer for an active
// picture taking it, as seen on the screen (not scaled away, not off the screen), listed as
// "path: w x h px" when it is smaller than the finger's pad either way. A picture inside a
// scrolling strip counts as the strip, which is what the finger drags.
std::vector<std::string> TooSmallToTouch(Platform::Runtime& rt, float minPixels) {
    using Kind = Platform::PointerEventKind;
    std::vector<std::string> small;
    const Platform::Vec2 screen = rt.ScreenSize();
    for (Platform::Graphic* g : rt.SceneRoot().GetComponentsInChildren<Platform::Graphic>()) {
        if (!g->Enabled() || !g->RaycastTarget()) continue;
        Platform::SceneObject* handler = nullptr;
        for (Kind kind : {Kind::PointerDown, Kind::PointerClick, Kind::BeginDrag})
            if (!handler) handler = Platform::EventSystem::FindHandler(g->Owner(), kind);
        if (!handler) continue;
        Platform::Vec2 c[4];
        handler->Rect().WorldCorners(c);
        const float w = Platform::Vec2::Distance(c[3], c[0]), h = Platform::Vec2::Distance(c[1], c[0]);
        const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
        const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
        if (w < 1 || h < 1 || maxX <= 0 || maxY <= 0 || minX >= screen.x || minY >= screen.y) continue;
        const std::string line = handler->Path() + ": " + std::to_string(static_cast<int>(w)) + " x " +
                                 std::to_string(static_cast<int>(h)) + " px";
        if ((w < minPixels || h < minPixels) && std::find(small.begin(), small.end(), line) == small.end())
            small.push_back(line);
    }
    return small;
}

TEST(Assets, OnAPortraitPhoneEverythingToTapOrDragIsFingerSized) {
    // The scenes laid out for portrait screens.
    const char* scenes[] = {"menu",          "lobby",       "aisle_fruit",  "aisle_vegetables",
                            "aisle_bakery",  "aisle_dairy", "aisle_sweets", "aisle_makeup",
                            "aisle_clothes", "aisle_toys",  "aisle_vege",   "aisle_fish",
                            "aisle_burger",  "aisle_fresh", "cashier",      "payment"};
    AssetsRun run("portrait");
    run.rt.SetScreenSize({720, 1280});
    for (const std::string scene : scenes) {
        SCOPED_TRACE(scene);
        // The checkout's cart at its fullest: twelve goods lie in it at once, each in a small cell.
        if (scene == "cashier") {
            const std::vector<Larkmoor::CartItemData> goods(12, {"single", {"apple"}});
            run.Engine().FindPersister<Larkmoor::LarkmoorPersister>()->AddCartItem("fruit", goods, false);
        }
        run.Enter(scene);
        // What a scene puts out once it has started (the checkout's goods, the payment's money).
        run.Frames(180);
        EXPECT_EQ(TooSmallToTouch(run.rt, 60), std::vector<std::string>{});
    }
}

TEST(Assets, LobbyListNamesOnlyAislesThatExist) {
    AssetsRun run("lobby");
    auto* system = run.Engine().GetSystem<Larkmoor::LarkmoorSystem>();
    ASSERT_NE(system, nullptr);
    Larkmoor::LarkmoorAisle* lobby = system->GetAisleData("aisle");
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->m_isLobbyItem);
    ASSERT_EQ(lobby->m_items.size(), 1u);
    ASSERT_FALSE(lobby->m_items[0].item.empty());

    run.Enter("lobby");
    auto* lobbyObj = run.rt.FindObject("Canvas/Root/Main/Lobby");
    auto* controller = lobbyObj ? lobbyObj->GetComponent<Larkmoor::LobbyController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    std::vector<std::pair<std::string, std::string>> listed; // list item, aisle
    for (const Larkmoor::Item& item : lobby->m_items[0].item) {
        SCOPED_TRACE(item.name);
        EXPECT_NE(item.sprite, nullptr);
        // "aisle" + the aisle's number; the blocker at that number names the aisle.
        const int n = std::stoi(item.name.substr(lobby->m_aisleName.size()));
        ASSERT_GE(n, 1);
        ASSERT_LE(static_cast<size_t>(n), controller->m_aisleBlockers.size());
        Platform::SceneObject* blocker = controller->m_aisleBlockers[static_cast<size_t>(n - 1)];
        ASSERT_NE(blocker, nullptr);
        listed.emplace_back(item.name, blocker->Name().substr(7));
    }
    for (const auto& [itemName, aisle] : listed) {
        SCOPED_TRACE(aisle);
        EXPECT_NE(system->GetAisleData(aisle), nullptr) << "no aisle description " << aisle;
        const auto& scenes = run.rt.BuildList();
        ASSERT_NE(std::find(scenes.begin(), scenes.end(), "aisle_" + aisle), scenes.end());
        // The aisle's completion marks this very list item finished in the lobby.
        run.Enter("aisle_" + aisle);
        auto* save = run.rt.FindObject("Canvas/Root/Overlay/LobbySave");
        auto* lobbySave = save ? save->GetComponent<Larkmoor::LarkmoorCartItemSave>() : nullptr;
        ASSERT_NE(lobbySave, nullptr);
        EXPECT_EQ(lobbySave->m_injectedAisleName, lobby->m_aisleName);
        ASSERT_EQ(lobbySave->m_onAddImageEvs.size(), 1u);
        ASSERT_NE(lobbySave->m_onAddImageEvs[0].m_imageToSave, nullptr);
        EXPECT_EQ(lobbySave->m_onAddImageEvs[0].m_imageToSave->Name(), itemName);
    }
}

TEST(Assets, MenuMusicGivesWayToTheShopMusicAndTheSoundSwitchMutesBoth) {
    AssetsRun run("music");
    auto* audio = run.Engine().GetSystem<Talvero::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto* sfx = audio->GetManager<Talvero::SfxManager>();
    auto* music = audio->GetManager<Talvero::BgmManager>();
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(sfx->IsSoundPlaying("bg_kids_menu"));
    // One copy of the tune, whoever asks for it.
    int copies = 0;
    for (Talvero::CSound* channel : sfx->Sources())
        if (channel && channel->GetAudioName() == "bg_kids_menu") ++copies;
    EXPECT_EQ(copies, 1);

    // The lobby ends the menu's tune and has its own.
    auto* menu = run.rt.FindObject("Canvas/Menu");
    auto* menuController = menu ? menu->GetComponent<Larkmoor::LarkmoorMenu>() : nullptr;
    ASSERT_NE(menuController, nullptr);
    menuController->ToGame();
    run.Frames(120);
    ASSERT_EQ(run.rt.ActiveScene().name, "lobby");
    EXPECT_FALSE(sfx->IsSoundInSources("bg_kids_menu"));
    EXPECT_EQ(music->CurrentLevel(), run.rt.BuildIndexOf("lobby"));
    ASSERT_NE(music->SourceSound(), nullptr);
    EXPECT_EQ(music->SourceSound()->GetAudioName(), "bg_kids_shop");
    EXPECT_GT(music->Volume(), 0);

    // Back in the menu: its tune again, once, and the shop's fades out.
    auto* back = run.rt.FindObject("Canvas/Root/Main/Back");
    auto* toMenu = back ? back->GetComponent<Talvero::PtdNavigatorScene>() : nullptr;
    ASSERT_NE(toMenu, nullptr);
    toMenu->OnReceiveEvent(Talvero::BaseSenderEv("back", "ev_back"), Talvero::EventScope::Internal);
    run.Frames(180);
    ASSERT_EQ(run.rt.ActiveScene().name, "menu");
    copies = 0;
    for (Talvero::CSound* channel : sfx->Sources())
        if (channel && channel->GetAudioName() == "bg_kids_menu") ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(music->SourceSound()->IsPlaying());

    auto* system = run.Engine().GetSystem<Larkmoor::LarkmoorSystem>();
    system->SetIsSoundOn(false);
    EXPECT_FALSE(system->IsSoundOn());
    EXPECT_EQ(sfx->Volume(), 0);
    EXPECT_EQ(music->Volume(), 0);
    system->SetIsSoundOn(true);
    EXPECT_EQ(sfx->Volume(), 1);
    EXPECT_EQ(music->Volume(), 1);
}

TEST(Assets, AFinishedAisleRainsConfettiAndPutsAStarOnItsEntranceForGood) {
    auto star = [](AssetsRun& run, const std::string& aisle) {
        return run.rt.FindObject("Canvas/Root/Main/Street/Stars/Star_" + aisle)->ActiveSelf();
    };
    {
        AssetsRun run("stars");
        run.keepSave = true;
        run.Enter("lobby");
        EXPECT_FALSE(star(run, "fruit"));
        // The stars are drawn above the closed aisles' covers, so each is placed by hand: on the
        // upper right of its entrance.
        for (const char* aisle : {"fruit", "vegetables", "bakery", "dairy"}) {
            const std::string street = "Canvas/Root/Main/Street/";
            const Platform::UiRect& entrance = run.rt.FindObject(street + "Entrance_" + aisle)->Rect();
            const Platform::Vec2 at =
                run.rt.FindObject(street + "Stars/Star_" + aisle)->Rect().WorldPosition();
            const Platform::Vec2 middle = entrance.WorldPosition();
            EXPECT_TRUE(entrance.ContainsScreenPoint(at) && at.x > middle.x && at.y > middle.y) << aisle;
        }
        run.Enter("aisle_fruit");
        auto* controller =
            run.rt.FindObject("Canvas/GameController")->GetComponent<Talvero::PtdGameController>();
        controller->BroadcastEvent(nullptr, Talvero::BaseSenderEv("shop", "ev_list_done"));
        run.Frames(10);
        auto* confetti =
            run.rt.FindObject("Canvas/Root/Overlay/Confetti")->GetComponent<Talvero::PtdParticleController>();
        EXPECT_TRUE(confetti->IsAnimated());

        controller->ToScene("lobby");
        run.Frames(3);
        EXPECT_TRUE(star(run, "fruit"));
        EXPECT_FALSE(star(run, "dairy"));
    }
    AssetsRun again("stars", false);
    again.Enter("lobby");
    EXPECT_TRUE(star(again, "fruit"));
    EXPECT_FALSE(star(again, "vegetables"));
}

// Every good lying in the checkout's cart: inside the cart, at least a finger's touch (90 canvas
// units) each way, the topmost thing under its middle, and not over another good by more than a
// little. Returns how many lie there.
size_t CheckCartGoods(AssetsRun& run, const Larkmoor::CashierController& counter) {
    Platform::Vec2 area[4];
    run.rt.FindObject("Canvas/Root/Main/CartArea")->Rect().WorldCorners(area);
    const float canvas = run.rt.FindObject("Canvas")->Rect().LossyScale().x;
    std::vector<std::pair<Platform::Vec2, Platform::Vec2>> boxes;
    for (const Larkmoor::CashierItem& item : counter.CartItems()) {
        Platform::SceneObject* good = item.cartItem->Owner();
        if (item.isPlaced || !good->ActiveInHierarchy()) continue;
        SCOPED_TRACE(good->Name());
        Platform::Vec2 c[4];
        item.cartItem->WorldCorners(c);
        EXPECT_GE(c[0].x, area[0].x - 0.5f);
        EXPECT_GE(c[0].y, area[0].y - 0.5f);
        EXPECT_LE(c[2].x, area[2].x + 0.5f);
        EXPECT_LE(c[2].y, area[2].y + 0.5f);
        EXPECT_GE((c[2].x - c[0].x) / canvas, 89.99f);
        EXPECT_GE((c[2].y - c[0].y) / canvas, 89.99f);
        Platform::SceneObject* hit = Platform::Input::Events().Raycast((c[0] + c[2]) * 0.5f);
        EXPECT_TRUE(hit && (hit == good || hit->IsChildOf(good))) << "covered by " << (hit ? hit->Path() : "nothing");
        boxes.emplace_back(c[0], c[2]);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const float w = std::min(boxes[a].second.x, boxes[b].second.x) - std::max(boxes[a].first.x, boxes[b].first.x);
            const float h = std::min(boxes[a].second.y, boxes[b].second.y) - std::max(boxes[a].first.y, boxes[b].first.y);
            const Platform::Vec2 sa = boxes[a].second - boxes[a].first, sb = boxes[b].second - boxes[b].first;
            const float smaller = std::min(sa.x * sa.y, sb.x * sb.y);
            EXPECT_LE(std::max(0.0f, w) * std::max(0.0f, h), 0.1f * smaller) << "goods " << a << " and " << b;
        }
    return boxes.size();
}

TEST(Assets, EveryAisleHasAHintForTheFirstGoodOnItsList) {
    AssetsRun run("hints");
    int aisles = 0;
    for (const std::string& scene : run.rt.BuildList()) {
        if (scene.rfind("aisle_", 0) != 0) continue;
        ++aisles;
        SCOPED_TRACE(scene);
        run.Enter(scene);
        // Long enough for a station to be ready (the scale's first bag and its buttons).
        run.Frames(120);
        auto* shop = run.rt.FindObject("Canvas/Root/Overlay/Shop")->GetComponent<Larkmoor::LarkmoorShop>();
        ASSERT_NE(shop, nullptr);
        const std::string next(shop->NextToFind());
        ASSERT_FALSE(next.empty());
        const Larkmoor::HintStep step = shop->NextHintStep(next);
        EXPECT_FALSE(step.IsNone()) << "no hint for " << next;
        for (const Platform::Vec2 at : {step.at, step.to}) {
            EXPECT_GE(at.x, 0);
            EXPECT_LE(at.x, 1280);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.y, 720);
        }
    }
    EXPECT_EQ(aisles, 12);
}

TEST(Assets, EveryGoodInTheCheckoutCartCanBeGrabbedForAnyCountTheStoreMakes) {
    // The most goods one game brings: every aisle's longest list.
    size_t most = 0;
    {
        AssetsRun run("cart");
        auto* system = run.Engine().GetSystem<Larkmoor::LarkmoorSystem>();
        for (const std::string& scene : run.rt.BuildList()) {
            if (scene.rfind("aisle_", 0) != 0) continue;
            const Larkmoor::LarkmoorAisle* aisle = system->GetAisleData(scene.substr(6));
            ASSERT_NE(aisle, nullptr) << scene;
            ASSERT_FALSE(aisle->m_items.empty()) << scene;
            const size_t kinds = aisle->m_items.size() > 1 ? aisle->m_items.size() : aisle->m_items[0].item.size();
            most += std::min(kinds, static_cast<size_t>(aisle->m_maxTotalListItem)) *
                    static_cast<size_t>(aisle->m_totalEachItem);
        }
    }
    ASSERT_GE(most, 20u);
    // Square goods and flat burger slices.
    const std::vector<std::string> pictures = {"apple", "patty", "bagel", "onion_rings", "baguette", "cheese_slice"};
    for (size_t count : {size_t{1}, size_t{5}, size_t{12}, size_t{13}, size_t{20}, most}) {
        SCOPED_TRACE(std::to_string(count) + " goods");
        AssetsRun run("cart");
        run.AcceptConsent();
        std::vector<Larkmoor::CartItemData> goods;
        for (size_t i = 0; i < count; ++i)
            goods.push_back({"single", {pictures[i % pictures.size()]}});
        run.Engine().FindPersister<Larkmoor::LarkmoorPersister>()->AddCartItem("fruit", goods, false);
        run.Enter("cashier");
        auto* counter = run.rt.FindObject("Canvas/Root/Main/Counter")->GetComponent<Larkmoor::CashierController>();
        ASSERT_NE(counter, nullptr);
        ASSERT_EQ(counter->CartItems().size(), count);
        auto* controller = run.rt.FindObject("Canvas/GameController")->GetComponent<Talvero::PtdGameController>();
        // Each good taken to the belt lets a waiting one in, until the cart is empty.
        size_t left = count;
        const size_t holds = CheckCartGoods(run, *counter);
        EXPECT_EQ(holds, std::min<size_t>(count, 12)) << "the cart holds up to twelve at once";
        while (left > 0) {
            const size_t lying = CheckCartGoods(run, *counter);
            ASSERT_EQ(lying, std::min(left, holds));
            for (size_t i = counter->CartItems().size(); i-- > 0;) {
                const Larkmoor::CashierItem& item = counter->CartItems()[i];
                if (item.isPlaced || !item.cartItem->Owner()->ActiveInHierarchy()) continue;
                // Put down on the belt, as a drag leaves it: under the scene's main object.
                item.cartItem->Owner()->SetParent(run.rt.FindObject("Canvas/Root/Main"), true);
                item.cartItem->SetAnchoredPosition({330, -240});
                controller->BroadcastEvent(nullptr, Talvero::BaseSenderEv("good", "ev_placed_" + std::to_string(i)));
                break;
            }
            --left;
            run.Frames(1);
        }
        EXPECT_EQ(Errors(run.log), "");
    }
}

TEST(Assets, TheVegetableAislesBasketHandsOutCarrotsAndTakesBackTheOnesTheBunnyEats) {
    AssetsRun run("snack");
    run.AcceptConsent();
    run.Enter("aisle_vegetables");
    run.Frames(60);
    const std::string snack = "Canvas/Root/Main/Snack/";
    auto at = [&](const std::string& name) {
        return run.rt.FindObject(snack + name)->Rect().WorldPosition();
    };
    auto shown = [&](const std::string& name) { return run.rt.FindObject(snack + name)->ActiveSelf(); };
    auto tapBasket = [&] {
        Platform::Input::InjectPointerDown(at("Basket") + Platform::Vec2(0, -20));
        run.Frames(1);
        Platform::Input::InjectPointerUp(at("Basket") + Platform::Vec2(0, -20));
        run.Frames(30);
    };
    // The finger goes past the drag threshold first, then on by offset: the carrot moves by offset.
    auto drag = [&](Platform::Vec2 from, Platform::Vec2 offset) {
        const Platform::Vec2 dir = offset / offset.Length();
        Platform::Input::InjectPointerDown(from);
        run.Frames(1);
        for (float lead : {20.0f, 80.0f}) {
            Platform::Input::InjectPointerMove(from + dir * lead);
            run.Frames(1);
        }
        const Platform::Vec2 base = from + dir * 80.0f;
        for (int i = 1; i <= 10; ++i) {
            Platform::Input::InjectPointerMove(base + offset * (static_cast<float>(i) / 10));
            run.Frames(1);
        }
        Platform::Input::InjectPointerUp(base + offset);
        run.Frames(60);
    };
    EXPECT_FALSE(shown("Carrot0"));
    tapBasket();
    tapBasket();
    EXPECT_TRUE(shown("Carrot0"));
    EXPECT_TRUE(shown("Carrot1"));
    EXPECT_FALSE(shown("Carrot2"));

    // Dropped beside the bunny, a carrot glides back into the basket; fed to it, it is eaten and
    // goes back into the basket, hidden, to be handed out again.
    const Platform::Vec2 home = at("Carrot1");
    drag(home, Platform::Vec2(0, 300));
    EXPECT_EQ(at("Carrot1"), home);
    EXPECT_TRUE(shown("Carrot1"));
    drag(home, at("Bunny") - home);
    EXPECT_FALSE(shown("Carrot1"));
    EXPECT_EQ(at("Carrot1"), home);
    tapBasket();
    EXPECT_TRUE(shown("Carrot1"));
    EXPECT_FALSE(shown("Carrot2"));
}

} // namespace

TEST(Assets, TheEngineCreatesItsSystemsInOrderAndTheGrownUpsPanelLinksTheirPages) {
    AssetsRun run("systems");
    const std::vector<Talvero::ISystem*>& systems = run.Engine().Systems();
    auto at = [&](Talvero::ISystem* system) {
        return std::find(systems.begin(), systems.end(), system) - systems.begin();
    };
    const std::vector<Talvero::ISystem*> expected = {run.Engine().GetSystem<Talvero::GamePersisters>(),
                                                     run.Engine().GetSystem<Talvero::AudioSystem>(),
                                                     run.Engine().GetSystem<Talvero::AdSystem>(),
                                                     run.Engine().GetSystem<Talvero::CrossPromoManager>(),
                                                     run.Engine().GetSystem<Talvero::RateGameManager>(),
                                                     run.Engine().GetSystem<Talvero::PrivacyPolicyManager>(),
                                                     run.Engine().GetSystem<Larkmoor::LarkmoorSystem>()};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(at(expected[i]), static_cast<long>(i));
    }
    EXPECT_EQ(systems.size(), expected.size());

    // The panel's links are the very pages the rate prompt and the consent screen open.
    auto& rate = *run.Engine().GetSystem<Talvero::RateGameManager>();
    auto& consent = *run.Engine().GetSystem<Talvero::PrivacyPolicyManager>();
    const std::pair<const char*, std::string> links[] = {{"Rate", rate.m_rateGameUrlAndroid},
                                                         {"PrivacyPolicy", consent.m_privacyPolicyURL},
                                                         {"TermsOfService", consent.m_termsOfServiceURL}};
    for (const auto& [name, url] : links) {
        SCOPED_TRACE(name);
        auto* obj = run.rt.FindObject(std::string("Canvas/Parents/Panel/") + name);
        auto* button = obj ? obj->GetComponent<Talvero::UrlButton>() : nullptr;
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(url.empty());
        EXPECT_EQ(button->LinkAndroid, url);
    }
    EXPECT_EQ(run.rt.FindObject("Canvas/Parents/Panel/Rate")->GetComponent<Talvero::UrlButton>()->LinkIOS,
              rate.m_rateGameUrlIOS);
}
