/*
 * Plays whole sessions of the app on the fixture scenes and checks both what reaches ptddata.txt
 * and what comes back from it. Every test gets its own temporary data folder, in which a Run boots
 * the engine, enters a scene and leaves it through the game controller, and leaving writes the
 * saveable objects of the scene to the file. A second Run over the same folder plays the part of a
 * restart. PlayInShop and ExpectShopRestored belong together: the numbers of one are the expected
 * values of the other.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/UiRect.h"
#include "pretend/PtdPersister.h"
#include "pretend/PtdSystem.h"
#include "pretend_support.h"

using namespace Talvero;
using namespace PretendTest;
using Strings = std::vector<std::string>;
using Json = nlohmann::ordered_json;

namespace {

// Gives the keys in file order, which works because Json is the ordered variant; the default
// nlohmann type sorts its keys.
Strings Keys(const Json& j) {
    Strings out;
    for (auto it = j.begin(); it != j.end(); ++it)
        out.push_back(it.key());
    return out;
}

// "k=v" of a saved object, checking each pair is exactly {"k": string, "v": string}.
Strings StoredPairs(const Json& saved) {
    Strings out;
    EXPECT_EQ(Keys(saved), (Strings{"id", "kv"}));
    for (const Json& p : saved.at("kv")) {
        EXPECT_EQ(Keys(p), (Strings{"k", "v"}));
        EXPECT_TRUE(p.at("k").is_string() && p.at("v").is_string()) << p.dump();
        out.push_back(p.at("k").get<std::string>() + "=" + p.at("v").get<std::string>());
    }
    return out;
}

struct ScenePersistence : ::testing::Test {
    // Lives in the fixture rather than in Run, so the file outlasts a Run and the next one can
    // read it.
    TempFolder data{"scenes"};
    void SetUp() override {
        Platform::DataFolder::SetPath(data.path);
        // The journal is static and shared by all tests of the process, so entries of an earlier
        // test have to go.
        Calls().clear();
    }
    Json File() { return Json::parse(ReadText(data.File("ptddata.txt"))); }

    // One run of the app: the boot scene starts the engine, then scenes are entered and left.
    struct Run {
        // Members are constructed in order of declaration, so the capture is in place before the
        // runtime exists and also sees the start-up messages.
        Platform::LogCapture log;
        Platform::Runtime rt{Platform::RuntimeOptions{FixtureAssets(), {1280, 720}}};
        Run() {
            rt.LoadBuildList();
            rt.LoadSceneNow("boot");
            Frame();
        }
        void Frame() { rt.Step(1.0f / 60.0f); }
        // Loads at once, without going through a controller; the frame that follows lets the scene
        // start.
        void Enter(const std::string& scene) {
            rt.LoadSceneNow(scene);
            Frame();
        }
        // Through the game controller; the new scene is loaded at the end of the frame and
        // starts on the next one.
        void Leave(const std::string& scene) {
            Controller()->ToScene(scene);
            Frame();
            Frame();
        }
        PtdGameController* Controller() {
            return rt.FindObject("Canvas/Controller")->GetComponent<PtdGameController>();
        }
        // Looks the path up anew on each call and returns null if nothing is there. Pointers
        // obtained before a scene change must not be used after it.
        PtdObject* Obj(const std::string& path) {
            Platform::SceneObject* o = rt.FindObject("Canvas/Main/" + path);
            return o ? o->GetComponent<PtdObject>() : nullptr;
        }
        PtdPersister* Persister() { return TalEngine::Instance()->FindPersister<PtdPersister>(); }
        // Moves things around in the shop.
        void PlayInShop() {
            Obj("Cart")->RootTransform()->SetAnchoredPosition({12.7f, -3.9f});
            Obj("Basket")->RootTransform()->SetAnchoredPosition({-150.2f, 7.9f});
            // Only the owner changes, not the position, so the apple is saved with its authored
            // 10, 20.
            Obj("Basket/Apple")->SetParent(Obj("Cart"));
            Obj("Loose")->RootTransform()->SetAnchoredPosition({99, 99});
            // Makes the apple's component 0 inactive, which ends up as "active0=0" in the record.
            Controller()->BroadcastEvent(nullptr, BaseSenderEv("test", "ev_apple_off"));
        }
    };

    // The shop as PlayInShop left it.
    void ExpectShopRestored(Run& run) {
        PtdObject* cart = run.Obj("Cart");
        ASSERT_NE(cart, nullptr);
        EXPECT_EQ(cart->RootTransform()->AnchoredPosition(), Platform::Vec2(12, -3));
        EXPECT_EQ(run.Obj("Basket")->RootTransform()->AnchoredPosition(), Platform::Vec2(-150, 7));
        // The apple belongs to the cart again and sits under the cart's slot.
        PtdObject* apple = run.Obj("Cart/Slot/Apple");
        ASSERT_NE(apple, nullptr);
        EXPECT_EQ(apple->Parent(), cart);
        EXPECT_EQ(apple->RootTransform()->AnchoredPosition(), Platform::Vec2(10, 20));
        auto* probe = apple->Owner()->GetComponent<Probe>();
        EXPECT_FALSE(probe->IsActive());
        // Not saveable: as authored.
        EXPECT_EQ(run.Obj("Loose")->RootTransform()->AnchoredPosition(), Platform::Vec2(5, 5));
    }
};

} // namespace

TEST_F(ScenePersistence, FirstStartWritesTheDefaultFile) {
    Run run;
    // Merely starting creates the file. The exact text is compared, which fixes member order and
    // number format as well.
    EXPECT_EQ(ReadText(data.File("ptddata.txt")),
              R"({"m_soundVolume":1.0,"m_sceneData":[],"m_records":{"id":"rec","kv":[]},)"
              R"("m_processedRecords":{"id":"processed_rec","kv":[]}})");
    EXPECT_TRUE(run.log.Contains("ptd data doesnt exist, create new"));
    EXPECT_EQ(PtdPersister::GetPath(), data.File("ptddata.txt"));
    EXPECT_TRUE(TalEngine::Instance()->GetSystem<PtdSystem>()->IsAmazon);
    // The temporary record exists in memory but has no member in the file text above.
    EXPECT_EQ(run.Persister()->GetTemp().id, "temporary");
}

TEST_F(ScenePersistence, LeavingWritesTheSceneRecordMemberByMember) {
    Run run;
    run.Enter("shop");
    run.PlayInShop();
    run.Leave("aisle");

    Json file = File();
    EXPECT_EQ(Keys(file), (Strings{"m_soundVolume", "m_sceneData", "m_records", "m_processedRecords"}));
    EXPECT_TRUE(file["m_soundVolume"].is_number());
    EXPECT_EQ(file["m_records"], Json::parse(R"({"id":"rec","kv":[]})"));
    EXPECT_EQ(file["m_processedRecords"], Json::parse(R"({"id":"processed_rec","kv":[]})"));
    // The aisle's record exists only in memory until something saves.
    ASSERT_EQ(file["m_sceneData"].size(), 1u);
    const Json& shop = file["m_sceneData"][0];
    EXPECT_EQ(Keys(shop), (Strings{"m_sceneId", "m_saveables"}));
    EXPECT_EQ(shop["m_sceneId"], "shop");
    const Json& saved = shop["m_saveables"];
    // Cart, Basket and Apple are stored; Loose was moved as well but isn't saveable.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0]["id"], "Cart");
    EXPECT_EQ(StoredPairs(saved[0]), (Strings{"x=12", "y=-3", "parent="}));
    EXPECT_EQ(saved[1]["id"], "Basket");
    EXPECT_EQ(StoredPairs(saved[1]), (Strings{"x=-150", "y=7", "parent="}));
    EXPECT_EQ(saved[2]["id"], "Apple");
    // The component state precedes the position and parent. The parent is stored by id, so it can
    // be found again once the scene is rebuilt.
    EXPECT_EQ(StoredPairs(saved[2]), (Strings{"active0=0", "x=10", "y=20", "parent=Cart"}));
}

TEST_F(ScenePersistence, ComingBackRestoresPositionsParentsAndActivity) {
    Run run;
    run.Enter("shop");
    run.PlayInShop();
    run.Leave("aisle");
    ASSERT_NE(run.Obj("Shelf"), nullptr);
    // Emptied after the aisle was entered, so the counts below cover only the way back.
    Calls().clear();
    run.Leave("shop");
    // The aisle's controllers were told before its scene went away.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ctl0.OnExitGame"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ctl1.OnExitGame"), 1);
    ExpectShopRestored(run);

    // Leaving both again replaces their object lists instead of adding scene entries.
    run.Leave("aisle");
    run.Leave("shop");
    Json file = File();
    // Leaving the aisle has now saved it too. Entries keep the order in which the scenes were
    // first entered, and the shop still holds 3 objects, not 6 or 9.
    ASSERT_EQ(file["m_sceneData"].size(), 2u);
    EXPECT_EQ(file["m_sceneData"][0]["m_sceneId"], "shop");
    EXPECT_EQ(file["m_sceneData"][0]["m_saveables"].size(), 3u);
    EXPECT_EQ(file["m_sceneData"][1]["m_sceneId"], "aisle");
    EXPECT_EQ(file["m_sceneData"][1]["m_saveables"].size(), 1u);
    // Saved positions are whole numbers already, so going through another round must not shift
    // them.
    ExpectShopRestored(run);
}

TEST_F(ScenePersistence, StateSurvivesARestartButTheTemporaryRecordDoesNot) {
    {
        // The inner scope destroys this Run before the next is built, so the second one can only
        // know what the file holds.
        Run run;
        run.Enter("shop");
        run.PlayInShop();
        run.Persister()->GetTemp().AddPair(KVData("seen", 1));
        run.Persister()->GetRecord().AddPair(KVData("coins", 3));
        run.Persister()->SetSoundVolume(0.25f);
        // Comes last because leaving writes the file, and the record and volume set above have to
        // be in it.
        run.Leave("aisle");
    }
    Run run;
    // The message of a first start must be absent: the existing file was read and not replaced by
    // defaults.
    EXPECT_FALSE(run.log.Contains("doesnt exist"));
    EXPECT_EQ(run.Persister()->GetTemp().Count(), 0u);
    int coins = 0;
    EXPECT_TRUE(run.Persister()->GetRecord().TryGetInt("coins", coins));
    EXPECT_EQ(coins, 3);
    EXPECT_FLOAT_EQ(run.Persister()->SoundVolume(), 0.25f);
    run.Enter("shop");
    ExpectShopRestored(run);
}

TEST_F(ScenePersistence, KeySSavesInPlaceOnlyWhatIsSaveableNow) {
    Run run;
    run.Enter("shop");
    PtdGameController* controller = run.Controller();
    run.Obj("Cart")->RootTransform()->SetAnchoredPosition({40, 41});
    // The flag is read when saving, not when the scene starts, so the basket drops out of this
    // save.
    run.Obj("Basket")->m_isSaveable = false;
    // The injected key takes effect in the following frame; the release gets a frame of its own,
    // so the key doesn't stay down.
    Platform::Input::InjectKeyDown(Platform::KeyCode::S);
    run.Frame();
    Platform::Input::InjectKeyUp(Platform::KeyCode::S);
    run.Frame();
    EXPECT_EQ(run.Controller(), controller); // still the same scene

    Json saved = File()["m_sceneData"][0]["m_saveables"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["id"], "Cart");
    EXPECT_EQ(StoredPairs(saved[0]), (Strings{"x=40", "y=41", "parent="}));
    EXPECT_EQ(saved[1]["id"], "Apple");

    run.Obj("Basket")->m_isSaveable = true;
    // Saving twice in a row must neither double the objects nor append a second set of pairs to
    // any of them.
    controller->Save();
    controller->Save();
    saved = File()["m_sceneData"][0]["m_saveables"];
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(StoredPairs(saved[0]), (Strings{"x=40", "y=41", "parent="}));
}

TEST_F(ScenePersistence, SceneAndObjectIdsIgnoreCaseInTheRecord) {
    Run run;
    run.Enter("shop");
    run.Leave("aisle");
    PtdPersister* p = run.Persister();
    // Selects the existing entry in spite of the case and must not add a third one: the shop and
    // the aisle make 2.
    p->SetSceneData("SHOP");
    ASSERT_NE(p->CurrentSceneData(), nullptr);
    EXPECT_EQ(p->CurrentSceneData()->m_sceneId, "shop");
    SaveObjectData* cart = p->GetObjectData("CART");
    ASSERT_NE(cart, nullptr);
    // The stored spelling is kept, whichever spelling was asked for.
    EXPECT_EQ(cart->id, "Cart");
    // The whole id has to match, not just its beginning.
    EXPECT_EQ(p->GetObjectData("Cartt"), nullptr);
    EXPECT_EQ(p->Data()->m_sceneData.size(), 2u);
}
