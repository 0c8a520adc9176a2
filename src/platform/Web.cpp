/*
 * Runs web requests on libcurl's multi interface without a thread of its own: transfers advance
 * only while Poll is called, directly or through the condition Wait returns. Start checks the
 * address, sets up a Transfer and adds it to the shared Multi. Poll drives the transfers and
 * passes finished ones to Finish, which turns the outcome into a WebResult and completes the
 * request. The shared state has no lock, so calls must come from one thread at a time.
 */
#include "platform/Web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Png.h"
#include "platform/Runtime.h"

namespace Platform {

namespace {

// One running download. libcurl holds raw pointers to this object and its errorText, so it must
// stay at one address until its easy handle is cleaned up; the unique_ptr keeps it in place when
// the vector grows.
struct Transfer {
    CURL* easy = nullptr;
    Web::Request request;
    WebLimits limits;
    bool texture = false;
    bool tooLarge = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
};

struct Multi {
    CURLM* handle = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    long long lastPollFrame = -1;

    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    // Easy handles are detached and freed before the multi handle, the order libcurl asks for.
    // Requests still running are not completed here.
    ~Multi() {
        for (auto& t : transfers) {
            curl_multi_remove_handle(handle, t->easy);
            curl_easy_cleanup(t->easy);
        }
        curl_multi_cleanup(handle);
    }
};

Multi& TheMulti() {
    static Multi multi;
    return multi;
}

bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!head.starts_with("http://") && !head.starts_with("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counts the bytes that really arrive, whatever size the server announced. With a limit of
    // 1000 and 900 stored, a chunk of 200 is refused whole.
    if (t->body.size() + n > t->limits.maxBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Returns a request that is already completed, so callers handle a refused start like a failed
// transfer.
Web::Request Fail(std::string error) {
    Web::Request r;
    WebResult result;
    result.error = std::move(error);
    r.Complete(std::move(result));
    return r;
}

Web::Request Start(const std::string& url, const WebLimits& limits, bool texture) {
    if (!IsWebAddress(url)) return Fail("refused address (only http and https): " + url);
    // Comes before curl_easy_init because building the Multi runs curl_global_init.
    Multi& m = TheMulti();
    auto t = std::make_unique<Transfer>();
    t->limits = limits;
    t->texture = texture;
    t->easy = curl_easy_init();
    if (!t->easy || !m.handle) return Fail("cannot start a web request");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(m.handle, e);
    Web::Request request = t->request;
    m.transfers.push_back(std::move(t));
    return request;
}

void Finish(Transfer& t, CURLcode code) {
    WebResult result;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    // Tested before the general error, because a refusal in Collect reaches here as a plain write
    // error that would hide the reason.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response larger than " + std::to_string(t.limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer holds the more detailed text but can be empty, so the generic text for the
        // code stands in.
        result.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (result.status >= 400) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else if (t.texture) {
        result.texture =
            Png::Decode({reinterpret_cast<const std::uint8_t*>(t.body.data()), t.body.size()});
        if (result.texture)
            result.ok = true;
        else
            result.error = "the answer is not a PNG picture";
    } else {
        result.ok = true;
    }
    // Moved only after the decoder has read it. Failed requests also carry whatever body arrived,
    // such as an error page sent with status 404.
    result.body = std::move(t.body);
    t.request.Complete(std::move(result));
}

} // namespace

Web::Request Web::Get(const std::string& url, const WebLimits& limits) {
    return Start(url, limits, false);
}

Web::Request Web::GetTexture(const std::string& url, const WebLimits& limits) {
    return Start(url, limits, true);
}

WaitUntil Web::Wait(const Request& request) {
    return WaitUntil{[request] {
        if (!request.Done()) Poll();
        return request.Done();
    }};
}

void Web::Poll() {
    Multi& m = TheMulti();
    if (m.transfers.empty()) return;
    if (Runtime* rt = Runtime::CurrentOrNull()) {
        // Several waiting routines may poll in one frame, and only the first call does the work.
        // Without a runtime, every call does.
        if (rt->FrameCount() == m.lastPollFrame) return;
        m.lastPollFrame = rt->FrameCount();
    }
    int running = 0;
    curl_multi_perform(m.handle, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before the handle is removed, since libcurl does not keep the message valid after
        // that.
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(m.handle, msg->easy_handle);
        auto it = std::find_if(m.transfers.begin(), m.transfers.end(),
                               [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
        if (it == m.transfers.end()) continue;
        // Must precede the cleanup, because it still queries the easy handle for the status.
        Finish(**it, code);
        curl_easy_cleanup((*it)->easy);
        m.transfers.erase(it);
    }
}

std::size_t Web::Running() {
    return TheMulti().transfers.size();
}

// Completes each unfinished request with an error instead of dropping it, so none is left pending.
void Web::CancelAll() {
    Multi& m = TheMulti();
    for (auto& t : m.transfers) {
        curl_multi_remove_handle(m.handle, t->easy);
        curl_easy_cleanup(t->easy);
        WebResult result;
        result.error = "cancelled";
        t->request.Complete(std::move(result));
    }
    m.transfers.clear();
}

} // namespace Platform
