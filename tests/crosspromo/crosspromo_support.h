#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "support/files_support.h"

namespace httplib {
class Server;
}

namespace Talvero {
class CrossPromoBanner;
class CrossPromoManager;
class CrossPromoPersister;
class CrossPromoPopup;
} // namespace Talvero

namespace CrossPromoTest {

// A small PNG of one colour.
std::string PngBytes(int size = 8);

// A web server on 127.0.0.1 at a free port, run by the test itself: "/feed" answers the feed
// set with SetFeed, "/icons/<name>" a PNG (counted per name), "/notpng/<name>" text,
// "/status/<n>" that status, "/big" 5 MiB, "/slow" nothing for two seconds, "/loop" a redirect to
// itself.
class FeedServer {
  public:
    FeedServer();
    ~FeedServer();
    void SetFeed(std::string feed);
    std::string Url(const std::string& path) const;
    int IconHits() const { return m_iconHits; }
    int Port() const { return m_port; }
    void Stop();

  private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::string m_feed;
    std::atomic<int> m_iconHits{0};
};

// A feed of banners and pop-ups given by their image addresses; each url is "<img>-store".
std::string Feed(const std::vector<std::string>& banners, const std::vector<std::string>& popups);

// The game's start in a test copy of the engine: a first scene ("boot", build index 0) whose
// engine makes the persisters (with the cross-promotion persister) and the game's cross-promotion
// manager with its views and the given feed address, over a data folder that outlives the run;
// a second scene "next".
class Game {
  public:
    Game(const std::string& dataDir, const std::string& feedUrl, int interval = 0, float timeout = 5);
    ~Game();
    // Runs frames until no download runs (or about ten seconds have passed).
    void Settle();
    // Loads a scene (a scene change) and settles.
    void ChangeScene(const std::string& scene = "next");
    // Frames of the game's clock.
    void Run(float seconds);

    Talvero::CrossPromoManager& Manager() const;
    Talvero::CrossPromoPersister& Persister() const;
    Talvero::CrossPromoBanner& Banner() const;
    Talvero::CrossPromoPopup& Popup() const;

    Platform::LogCapture log;
    TestSupport::TempFolder assets{"crosspromo-assets"};
    std::unique_ptr<Platform::Runtime> rt;
};

} // namespace CrossPromoTest
