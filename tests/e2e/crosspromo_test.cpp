// The title menu with the studio's other apps, the way a store build shows them: a web server on
// 127.0.0.1 serves a feed and its icons, a copy of the assets points the cross-promotion at it,
// and crosspromo.txt plays the game at three window shapes: the banner after the download, a
// press on a banner icon, the pop-up on coming back to the menu and a press on its icon.
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BuildPaths.h"
#include "e2e/e2e_support.h"

using namespace E2eTest;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kBanners = {"teddy_bear", "racing_car", "robot"};
const std::vector<std::string> kPopups = {"kite", "ice_cream"};

std::string StoreLink(const std::string& name) {
    return "https://store.example/app/" + name;
}

// Serves "/feed" and "/icons/<name>.png" (pictures of the game's own goods) until destroyed.
class FeedServer {
  public:
    FeedServer() {
        m_server.Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Feed(), "application/json");
        });
        m_server.Get(R"(/icons/([a-z_]+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
            std::string picture = ReadText(std::string(BuildPaths::Assets()) + "/resources/cartitems/" +
                                           req.matches[1].str() + ".png");
            if (picture.empty()) res.status = 404;
            res.set_content(picture, "image/png");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FeedServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

  private:
    std::string Feed() const {
        nlohmann::ordered_json feed = {{"banners", nlohmann::json::array()}, {"popups", nlohmann::json::array()}};
        for (const std::string& name : kBanners)
            feed["banners"].push_back({{"img", Url("/icons/" + name + ".png?raw=1")}, {"url", StoreLink(name)}});
        for (const std::string& name : kPopups)
            feed["popups"].push_back({{"img", Url("/icons/" + name + ".png")}, {"url", StoreLink(name)}});
        return feed.dump();
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// The game's assets, shared through links, with its own copy of the system templates whose
// cross-promotion reads the feed at feedUrl.
void MakeAssets(const fs::path& dir, const std::string& feedUrl) {
    const fs::path real = BuildPaths::Assets();
    fs::create_directories(dir / "resources");
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "resources") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "resources"))
        if (entry.path().filename() != "systems")
            fs::create_directory_symlink(entry.path(), dir / "resources" / entry.path().filename());
    fs::copy(real / "resources/systems", dir / "resources/systems", fs::copy_options::recursive);
    const fs::path manager = dir / "resources/systems/CrossPromoManager.json";
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReadText(manager.string()));
    for (auto& script : json["scripts"])
        if (script["type"] == "CrossPromoManager") script["m_jsonUrlAndroid"] = feedUrl;
    std::ofstream(manager) << json.dump(1);
}

TEST(CrossPromoPlay, TheTitleMenuShowsTheFeedAndItsIconsOpenTheirStorePages) {
    FeedServer server;
    const fs::path root = fs::temp_directory_path() / ("larkmoor-e2e-crosspromo-" + std::to_string(getpid()));
    fs::remove_all(root);
    MakeAssets(root / "assets", server.Url("/feed"));
    for (const std::string size : {"1280x720", "2560x1080", "720x1280"}) {
        SCOPED_TRACE(size);
        const fs::path dir = root / size;
        fs::create_directories(dir / "data");
        // The grown-ups have answered the consent screen before.
        std::ofstream(dir / "data/privacypolicy.txt") << R"({"m_firstStart":false})";
        const std::string command = "cd '" + dir.string() + "' && '" + BuildPaths::GameExe() +
                                    "' --headless --size " + size + " --assets '" + (root / "assets").string() +
                                    "' --data-dir data --trace trace.jsonl --script '" +
                                    BuildPaths::CrossPromoScript() + "' > out.txt 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadText((dir / "out.txt").string());

        std::vector<std::string> links = Events(ReadTrace((dir / "trace.jsonl").string()), "link:");
        EXPECT_EQ(links, (std::vector<std::string>{"link:" + StoreLink("racing_car"), "link:" + StoreLink("kite")}));
        for (const std::string name : {"teddy_bear", "racing_car", "robot", "kite", "ice_cream"})
            EXPECT_TRUE(fs::exists(dir / "data/crosspromo" / (name + ".png"))) << name;

        // The pop-up's dim lies over the sky; closed by its icon or its cross, the sky is bright
        // again.
        Picture banner, popup, closed, next, closedAgain;
        ASSERT_TRUE(banner.Load((dir / "shot_banner.png").string()));
        ASSERT_TRUE(popup.Load((dir / "shot_popup.png").string()));
        ASSERT_TRUE(closed.Load((dir / "shot_closed.png").string()));
        ASSERT_TRUE(next.Load((dir / "shot_next.png").string()));
        ASSERT_TRUE(closedAgain.Load((dir / "shot_closed_again.png").string()));
        const Rgb skyOpen = banner.MeanAtCanvas(-500, 420);
        for (const Picture* dimmed : {&popup, &next}) {
            const Rgb skyDim = dimmed->MeanAtCanvas(-500, 420);
            EXPECT_GT(skyOpen.b - skyDim.b, 60) << ToHex(skyOpen) << " " << ToHex(skyDim);
        }
        for (const Picture* open : {&closed, &closedAgain})
            EXPECT_LT(Distance(open->MeanAtCanvas(-500, 420), skyOpen), 20);
        // The second pop-up shows the next app: another picture in the middle.
        EXPECT_GT(Distance(popup.MeanAtCanvas(-60, 40), next.MeanAtCanvas(-60, 40)), 40);
        // The strip along the bottom edge is light; the road it covers is grey.
        const Rgb strip = banner.MeanAtCanvas(-250, -490, 0, -1);
        EXPECT_GT(strip.r + strip.g + strip.b, 3 * 225) << ToHex(strip);
    }
    fs::remove_all(root);
}

} // namespace
