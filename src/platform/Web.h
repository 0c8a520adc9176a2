#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/Routine.h"

namespace Platform {

// What a GET may take: answers beyond these are failures, never a stalled or swollen game.
struct WebLimits {
    std::size_t maxBytes = 1 << 20;
    long timeoutMs = 10000;
    long maxRedirects = 3;
};

struct WebResult {
    // Connection errors, refused addresses, limits and HTTP status 400 and above are failures,
    // described in error.
    bool ok = false;
    long status = 0;
    std::string error;
    std::string body;
    // Filled by GetTexture when the body decodes as a PNG.
    std::shared_ptr<Texture> texture;
};

// GET requests through libcurl that never block the frame: the transfers run on one multi handle
// that is advanced whenever a routine waiting for a request is looked at, at most once a frame.
// Only http and https addresses are fetched, redirects included; TLS certificates are verified.
class Web {
  public:
    using Request = Pending<WebResult>;

    static Request Get(const std::string& url, const WebLimits& limits = {});
    // The body decoded as a PNG into a texture; a body that is not a PNG is a failure.
    static Request GetTexture(const std::string& url, const WebLimits& limits = {});
    // What a routine awaits: co_await Web::Wait(request).
    static WaitUntil Wait(const Request& request);
    // Advances every transfer; called by Wait, once a frame is enough.
    static void Poll();
    // Transfers still running.
    static std::size_t Running();
    // Drops every transfer; each is completed as failed (a runtime going away).
    static void CancelAll();
};

} // namespace Platform
