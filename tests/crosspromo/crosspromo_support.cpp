/*
 * Runs the cross promotion against a local web server. FeedServer answers on its own thread with a
 * feed the test can set, icons and several kinds of bad answer. Game writes a small assets folder
 * with two scenes, points the manager's template at a feed address, starts the runtime and steps
 * it until downloads end. A server has to be up before the Game that uses it, since the Game
 * constructor already waits for downloads.
 */
#include "crosspromo/crosspromo_support.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "core/GamePersisters.h"
#include "core/TalEngine.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/CrossPromoPersister.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Web.h"

namespace CrossPromoTest {

std::string PngBytes(int size) {
    Platform::Texture t;
    t.width = t.height = size;
    t.rgba.assign(static_cast<size_t>(size * size * 4), 200);
    auto bytes = Platform::Png::Encode(t);
    return std::string(bytes.begin(), bytes.end());
}

FeedServer::FeedServer() : m_server(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *m_server;
    // One request a connection, so stopping never waits for an idle client.
    s.set_keep_alive_max_count(1);
    s.Get("/feed", [this](const httplib::Request&, httplib::Response& res) {
        // Requests are answered on the server's threads while the test may be calling SetFeed.
        std::lock_guard<std::mutex> lock(m_mutex);
        res.set_content(m_feed, "application/json");
    });
    s.Get(R"(/icons/(.*))", [this](const httplib::Request&, httplib::Response& res) {
        ++m_iconHits;
        res.set_content(PngBytes(), "image/png");
    });
    s.Get(R"(/notpng/(.*))", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello, not a picture", "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // The pattern lets only digits through to stoi: /status/404 answers with 404.
        res.status = std::stoi(req.matches[1]);
        res.set_content("{}", "application/json");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // Valid JSON with empty lists, padded with 5 << 20 = 5,242,880 characters, so only its
        // size is unusual.
        std::string body =
            "{\"banners\": [], \"popups\": [], \"pad\": \"" + std::string(5u << 20, 'x') + "\"}";
        res.set_content(body, "application/json");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        res.set_content("{}", "application/json");
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // A free port is picked here, before the thread starts, so m_port is known by the time Url is
    // called.
    m_port = s.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop sent before the server runs could be missed, and the join in Stop would then wait
    // forever.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FeedServer::~FeedServer() {
    Stop();
}

// Can be called again, as the destructor does after a test's own call: a joined thread is no
// longer joinable.
void FeedServer::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void FeedServer::SetFeed(std::string feed) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_feed = std::move(feed);
}

std::string FeedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// An image "a" gets the address "a-store". An empty list still appears as [], and the ordered type
// keeps banners ahead of popups.
std::string Feed(const std::vector<std::string>& banners, const std::vector<std::string>& popups) {
    nlohmann::ordered_json j;
    for (const char* list : {"banners", "popups"}) {
        j[list] = nlohmann::ordered_json::array();
        for (const std::string& img : std::string(list) == "banners" ? banners : popups)
            j[list].push_back({{"img", img}, {"url", img + "-store"}});
    }
    return j.dump();
}

namespace {
void Write(const std::string& file, const nlohmann::json& j) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TestSupport::WriteText(file, j.dump(1));
}
} // namespace

Game::Game(const std::string& dataDir, const std::string& feedUrl, int interval, float timeout) {
    Platform::DataFolder::SetPath(dataDir);
    using nlohmann::json;
    json build = {{"scenes", {"boot", "next"}}};
    Write(assets.File("scenes/build.json"), build);
    json engine = {{"type", "TalEngine"}};
    engine["m_systemTemplates"] = {"systems/GamePersisters", "systems/CrossPromoManager"};
    json engineObj = {{"name", "Engine"}};
    engineObj["scripts"] = json::array({engine});
    json boot = {{"objects", json::array({engineObj})}};
    Write(assets.File("scenes/boot.json"), boot);
    json next = {{"objects", json::array()}};
    Write(assets.File("scenes/next.json"), next);
    json persister = {{"name", "CrossPromoPersister"}};
    persister["scripts"] = json::array({json{{"type", "CrossPromoPersister"}}});
    json persisters = {{"name", "GamePersisters"}};
    persisters["scripts"] = json::array({json{{"type", "GamePersisters"}}});
    persisters["children"] = json::array({persister});
    Write(assets.File("resources/systems/GamePersisters.json"), persisters);
    // The game's own template with its banner and pop-up, pointed at the test's feed; its scene
    // lists left empty, which means the first scene only.
    json managerObj = json::parse(TestSupport::ReadText(std::string(BuildPaths::Assets()) +
                                                        "/resources/systems/CrossPromoManager.json"));
    for (json& script : managerObj["scripts"]) {
        // Other scripts of the template keep their settings.
        if (script["type"] != "CrossPromoManager") continue;
        script["m_jsonUrlAndroid"] = feedUrl;
        script["m_loadJsonInterval"] = interval;
        script["m_requestTimeout"] = timeout;
        script["m_indexSceneBanner"] = json::array();
        script["m_indexScenePopup"] = json::array();
    }
    Write(assets.File("resources/systems/CrossPromoManager.json"), managerObj);
    // Linked, not copied, so the template finds the game's own sprites. The link needs resources/
    // to exist, which the writes above have made.
    std::filesystem::create_directory_symlink(std::string(BuildPaths::Assets()) + "/resources/sprites",
                                              assets.File("resources/sprites"));
    Platform::RuntimeOptions options;
    options.assetsDir = assets.path;
    rt = std::make_unique<Platform::Runtime>(options);
    rt->LoadBuildList();
    rt->LoadSceneNow("boot");
    Settle();
}

Game::~Game() {
    // Requests are cancelled while the runtime still exists, so none is left to report to objects
    // already destroyed.
    Platform::Web::CancelAll();
    rt.reset();
}

// The first step gives a scene change or download the chance to begin before the loop looks for
// one. The sleeps then give the network real time, at most 2000 rounds of 5 ms, about 10 seconds.
// At that limit it returns without an error, so a test has to check the result itself.
void Game::Settle() {
    rt->Step(1.0f / 60);
    for (int i = 0; i < 2000 && (Manager().IsDownloading() || Platform::Web::Running() > 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt->Step(1.0f / 60);
    }
}

void Game::ChangeScene(const std::string& scene) {
    rt->LoadScene(scene);
    Settle();
}

// Does not sleep, so game time runs ahead of real time and a download may still be under way
// afterwards. Run(1) is about 60 steps, Run(0) none.
void Game::Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
        rt->Step(1.0f / 60);
}

Talvero::CrossPromoBanner& Game::Banner() const {
    return *Manager().m_banner;
}

Talvero::CrossPromoPopup& Game::Popup() const {
    return *Manager().m_popup;
}

// Looked up afresh on each call. The boot scene must have started the engine with this system, as
// the result is dereferenced unchecked.
Talvero::CrossPromoManager& Game::Manager() const {
    return *Talvero::TalEngine::Instance()->GetSystem<Talvero::CrossPromoManager>();
}

Talvero::CrossPromoPersister& Game::Persister() const {
    return *Talvero::TalEngine::Instance()
                ->GetSystem<Talvero::GamePersisters>()
                ->GetPersister<Talvero::CrossPromoPersister>();
}

} // namespace CrossPromoTest
