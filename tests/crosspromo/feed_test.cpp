/*
 * Follows a feed from its download to the icon cache, the stored copy and the views. Building a
 * Game performs the first load, after which the tests read the log, the server's icon count, the
 * cached file names and the text of crosspromo.txt. The data folder belongs to the fixture and
 * outlives each Game, so a second Game over it acts as a restart. An earlier Game has to be gone
 * before the next one starts, which is why some live in a block of their own. Two tests need no
 * server: the one with an empty feed address and the table of file names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoIcon.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/CrossPromoUtils.h"
#include "crosspromo/crosspromo_support.h"
#include "platform/Files.h"

using namespace Talvero;
using namespace CrossPromoTest;
namespace fs = std::filesystem;

namespace {

// Each test gets its own instance, so the icon count starts at 0 and the data folder starts empty.
struct Feeds : ::testing::Test {
    FeedServer server;
    TestSupport::TempFolder data{"crosspromo-data"};
    std::string Icon(const std::string& name) { return server.Url("/icons/" + name); }
    std::string Stored() { return TestSupport::ReadText(data.File("crosspromo.txt")); }
    std::vector<std::string> Cached() {
        std::vector<std::string> names;
        // Iterating over a missing folder would throw; with nothing cached yet the answer is an
        // empty list.
        if (fs::exists(data.File("crosspromo")))
            for (const auto& e : fs::directory_iterator(data.File("crosspromo")))
                names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // written-out list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(Feeds, AChangedFeedCachesEveryIconAndReplacesTheStoredCopy) {
    // The query is dropped for the cached file, which becomes b.png, but stays in the stored url
    // checked below.
    server.SetFeed(Feed({Icon("a.png"), Icon("b.png?raw=1")}, {Icon("p.png")}));
    Game game(data.path, server.Url("/feed"));
    EXPECT_TRUE(game.log.Contains("cross promo : load json  success"));
    EXPECT_TRUE(game.log.Contains("cross promo : refresh stored json"));
    // One hit for each of the three icons; requests for the feed itself are not counted.
    EXPECT_EQ(server.IconHits(), 3);
    EXPECT_EQ(Cached(), (std::vector<std::string>{"a.png", "b.png", "p.png"}));
    ASSERT_EQ(game.Persister().StoredData().banners.size(), 2u);
    EXPECT_EQ(game.Persister().StoredData().banners[1].url, Icon("b.png?raw=1") + "-store");
    EXPECT_TRUE(CrossPromoUtils::LoadTexture("b.png"));
}

TEST_F(Feeds, AnUnchangedFeedFetchesNoIconAndLeavesTheFileAlone) {
    server.SetFeed(Feed({Icon("a.png"), Icon("b.png")}, {Icon("p.png")}));
    { Game first(data.path, server.Url("/feed")); }
    std::string stored = Stored();
    // Equal text alone would not show that the file was left alone, since a rewrite could produce
    // the same bytes. The write time settles it.
    auto written = fs::last_write_time(data.File("crosspromo.txt"));
    Game again(data.path, server.Url("/feed"));
    EXPECT_TRUE(again.log.Contains("cross promo : load json  success"));
    EXPECT_FALSE(again.log.Contains("refresh stored json"));
    // The three hits all come from the first Game; the second adds none.
    EXPECT_EQ(server.IconHits(), 3);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(fs::last_write_time(data.File("crosspromo.txt")), written);
}

TEST_F(Feeds, TheSameIconsInAnotherOrderCountAsChanged) {
    server.SetFeed(Feed({Icon("a.png"), Icon("b.png")}, {}));
    { Game first(data.path, server.Url("/feed")); }
    // The same two addresses swapped. Order counts because the banner fills its slots in feed
    // order.
    server.SetFeed(Feed({Icon("b.png"), Icon("a.png")}, {}));
    Game again(data.path, server.Url("/feed"));
    EXPECT_TRUE(again.log.Contains("cross promo : refresh stored json"));
    EXPECT_EQ(server.IconHits(), 2) << "cached icons are never fetched again";
    EXPECT_EQ(again.Persister().StoredData().banners[0].img, Icon("b.png"));
}

TEST_F(Feeds, ADownloadWithinTheIntervalIsRefusedAndAFailureAllowsTheNextAtOnce) {
    server.SetFeed(Feed({Icon("a.png")}, {}));
    {
        // The load in the constructor succeeds, so the scene change a moment later falls well
        // inside the 3600 seconds.
        Game game(data.path, server.Url("/feed"), 3600);
        game.ChangeScene();
        EXPECT_TRUE(game.log.Contains("cross promo : try to load json, but interval too short"));
    }

    // A server started and then stopped leaves an address where nothing listens, so the load fails
    // without waiting for a timeout.
    FeedServer down;
    std::string url = down.Url("/feed");
    down.Stop();
    // This Game shares the data folder with the one above yet tries to load at once, so the
    // interval does not carry over a restart.
    Game offline(data.path, url, 3600);
    EXPECT_TRUE(offline.log.Contains("cross promo : Json Load Failed"));
    EXPECT_EQ(offline.Persister().LastTimeLoad(), 0);
    // Cleared so that the lines checked below can come only from the scene change.
    offline.log.Clear();
    offline.ChangeScene();
    EXPECT_FALSE(offline.log.Contains("interval too short"));
    // The space after "json" matters: the refusal has a comma there, so this text matches only a
    // real attempt.
    EXPECT_TRUE(offline.log.Contains("cross promo : try to load json "));
}

TEST_F(Feeds, FailedFeedsChangeNothing) {
    struct Case {
        const char* name;
        std::string path;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not found", "/status/404", "cross promo : Json Load FailedHTTP status 404"},
        {"server error", "/status/500", "cross promo : Json Load FailedHTTP status 500"},
        {"not json", "/notpng/feed", "the feed is not a JSON object"},
        {"5 MiB", "/big", "cross promo : Json Load Failedresponse larger than 1048576 bytes"},
        {"slow", "/slow", "cross promo : Json Load Failed"},
        {"redirect loop", "/loop", "cross promo : Json Load Failed"},
        {"not http", "", "refused address"},
    };
    server.SetFeed(Feed({Icon("a.png")}, {}));
    { Game first(data.path, server.Url("/feed")); }
    // The one-banner copy from the first Game is what each failing case must leave untouched.
    const std::string stored = Stored();
    for (const Case& c : cases) {
        // An empty path marks the address that is not http, since Url would put the server's http
        // address in front.
        std::string url = c.path.empty() ? "file:///etc/passwd" : server.Url(c.path);
        // The timeout of 0.5 s is shorter than the two seconds "/slow" takes, and an interval of 0
        // lets each load be tried.
        Game game(data.path, url, 0, 0.5f);
        EXPECT_TRUE(game.log.Contains(c.logged)) << c.name;
        EXPECT_FALSE(game.log.Contains("refresh stored json")) << c.name;
        EXPECT_EQ(Stored(), stored) << c.name;
        EXPECT_EQ(game.Persister().StoredData().banners.size(), 1u) << c.name;
    }
}

TEST_F(Feeds, BadIconsFailTheRefreshAndNothingLeavesTheCacheFolder) {
    struct Case {
        const char* name;
        std::string img;
        const char* logged;
    };
    // The name is what follows the last slash, so the first address yields "..". In the last row
    // the longer path does not match "/status/<n>" as a whole, and the server answers 404 by
    // itself.
    const std::vector<Case> cases = {
        {"parent folder", server.Url("/icons/..%2Fescape.png/.."), "not a plain file name: .."},
        {"backslash", server.Url("/icons/..\\escape.png"), "not a plain file name"},
        {"ends in a slash", server.Url("/icons/"), "not a plain file name: "},
        {"hidden", server.Url("/icons/.profile"), "not a plain file name: .profile"},
        {"not a png", server.Url("/notpng/fake.png"),
         "cross promo : Load Failedthe answer is not a PNG picture"},
        {"not found", server.Url("/status/404/x.png"), "cross promo : Load FailedHTTP status 404"},
    };
    for (const Case& c : cases) {
        // A good icon goes ahead of the bad one to show that one failure is enough to refuse the
        // whole feed.
        server.SetFeed(Feed({Icon("good.png"), c.img}, {}));
        Game game(data.path, server.Url("/feed"));
        EXPECT_TRUE(game.log.Contains(c.logged)) << c.name;
        EXPECT_FALSE(game.log.Contains("refresh stored json")) << c.name;
        EXPECT_TRUE(game.Persister().StoredData().banners.empty()) << c.name;
        // The good icon stays cached even though its feed was refused, and the cases share the
        // folder, so it is there from the first case on.
        EXPECT_EQ(Cached(), std::vector<std::string>{"good.png"}) << c.name;
        EXPECT_EQ(game.Persister().LastTimeLoad(), 0) << c.name;
    }
    // One level up from the cache folder is the data folder itself; the next check looks one level
    // above that.
    EXPECT_FALSE(fs::exists(data.File("escape.png")));
    EXPECT_FALSE(fs::exists(fs::path(data.path).parent_path() / "escape.png"));
}

TEST_F(Feeds, ACachedFileThatIsNotAPngIsAFailedIcon) {
    fs::create_directories(data.File("crosspromo"));
    // The server would send a real PNG for a.png, but a file of that name is already cached and is
    // used in place of a download.
    TestSupport::WriteText(data.File("crosspromo/a.png"), "garbage");
    server.SetFeed(Feed({Icon("a.png")}, {}));
    Game game(data.path, server.Url("/feed"));
    EXPECT_TRUE(game.log.Contains("the cached icon is not a PNG picture: a.png"));
    EXPECT_TRUE(game.Persister().StoredData().banners.empty());
}

TEST(CrossPromo, AnEmptyFeedAddressFetchesNothing) {
    TestSupport::TempFolder data("crosspromo-data");
    Game game(data.path, "");
    EXPECT_TRUE(game.log.Contains("cross promo : empty json url"));
    EXPECT_TRUE(game.log.Contains("cross promo : cross promo doesnt exist, create new"));
    // Without any download the persister still writes a stored copy, with both lists present and
    // empty.
    EXPECT_EQ(TestSupport::ReadText(data.File("crosspromo.txt")), "{\"banners\":[],\"popups\":[]}");
}

TEST(CrossPromoUtils, FileNamesFromImageAddresses) {
    struct Case {
        const char* img;
        const char* name;
        bool plain;
    };
    for (const Case& c :
         {Case{"https://x.org/icons/cat.png?raw=1", "cat.png", true},
          Case{"https://x.org/a/b/dog.png", "dog.png", true}, Case{"https://x.org/icons/..", "..", false},
          Case{"https://x.org/", "", false}, Case{"https://x.org/a\\b.png", "a\\b.png", false},
          Case{"https://x.org/.hidden", ".hidden", false}}) {
        EXPECT_EQ(CrossPromoUtils::GetFileName(c.img), c.name) << c.img;
        EXPECT_EQ(CrossPromoUtils::IsPlainFileName(CrossPromoUtils::GetFileName(c.img)), c.plain) << c.img;
    }
    // The limit is tested on both sides: 100 characters pass and 101 do not.
    EXPECT_FALSE(CrossPromoUtils::IsPlainFileName(std::string(101, 'a')));
    EXPECT_TRUE(CrossPromoUtils::IsPlainFileName(std::string(100, 'a')));
}

TEST_F(Feeds, TheViewsBelongToTheFirstSceneAndThePopupWaitsForAdsOn) {
    server.SetFeed(Feed({Icon("a.png"), Icon("b.png")}, {Icon("p.png"), Icon("q.png")}));
    Game game(data.path, server.Url("/feed"));
    // A changed feed shows its banner at once; the pop-up waits for a scene change.
    EXPECT_TRUE(game.Banner().IsVisible());
    EXPECT_FALSE(game.Popup().IsVisible());
    ASSERT_TRUE(game.Banner().m_icons[1]->Owner()->ActiveSelf());
    EXPECT_EQ(game.Banner().m_icons[1]->Url(), Icon("b.png") + "-store");

    game.ChangeScene("next");
    game.Run(3);
    EXPECT_FALSE(game.Banner().IsVisible()) << "an empty scene list means the first scene only";
    EXPECT_FALSE(game.Popup().IsVisible());

    game.ChangeScene("boot");
    // Settle has already run some frames in this scene, so stopping at 1.9 s leaves about six
    // frames of room before a two-second delay ends.
    game.Run(1.9f);
    EXPECT_FALSE(game.Popup().IsVisible());
    game.Run(0.3f);
    EXPECT_TRUE(game.Popup().IsVisible());
    EXPECT_TRUE(game.Banner().IsVisible());
    EXPECT_EQ(game.Popup().m_icon->Url(), Icon("p.png") + "-store");
    // Closing moves the pop-up on from p.png to q.png, which the last check of this test relies
    // on.
    game.Popup().OnClose();

    game.Manager().SetAdsStatus(false);
    game.ChangeScene("next");
    game.ChangeScene("boot");
    game.Run(3);
    EXPECT_FALSE(game.Popup().IsVisible()) << "no pop-up while ads are off";
    EXPECT_TRUE(game.Banner().IsVisible()) << "the banner does not depend on ads";
    // The second argument lifts the rule about scenes, not the one about ads, so this call shows
    // nothing.
    game.Manager().ShowPopup(0, true);
    EXPECT_FALSE(game.Popup().IsVisible());

    game.Manager().SetAdsStatus(true);
    game.ChangeScene("next");
    game.Manager().ShowPopup(0, true);
    EXPECT_TRUE(game.Popup().IsVisible()) << "any scene when asked so";
    // Still the second entry: the calls refused while ads were off did not move the index.
    EXPECT_EQ(game.Popup().m_icon->Url(), Icon("q.png") + "-store");
}
