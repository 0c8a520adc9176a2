// The browser build's web requests: the page does not fetch outside addresses for the game, so
// every request fails at once with a clear error, as an offline desktop would answer.
#include "platform/Web.h"

namespace Platform {

namespace {
Web::Request Refused(const std::string& url) {
    Web::Request r;
    WebResult result;
    result.error = "web requests are not available in the browser: " + url;
    r.Complete(std::move(result));
    return r;
}
} // namespace

Web::Request Web::Get(const std::string& url, const WebLimits&) {
    return Refused(url);
}

Web::Request Web::GetTexture(const std::string& url, const WebLimits&) {
    return Refused(url);
}

WaitUntil Web::Wait(const Request& request) {
    return request.Wait();
}

void Web::Poll() {}

std::size_t Web::Running() {
    return 0;
}

void Web::CancelAll() {}

} // namespace Platform
