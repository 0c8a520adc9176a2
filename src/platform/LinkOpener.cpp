/*
 * Decides whether a link may leave the program, then either records it or hands it to the system.
 * Open asks RefusalReason first; a refused address is logged and goes no further. Depending on the
 * process-wide mode, an accepted one is logged and broadcast as an event, or passed to
 * SpawnXdgOpen, which opens a browser tab under Emscripten and starts an xdg-open child process
 * elsewhere.
 */
#include "platform/LinkOpener.h"

#include <array>
#include <cerrno>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif
#include <vector>

#include "platform/Log.h"
#include "platform/Trace.h"

extern char** environ;

namespace Platform {

namespace {
constexpr std::string_view RefusedEmpty = "link refused: empty address";
constexpr std::string_view RefusedBlank = "link refused: control characters or blanks in ";
constexpr std::string_view RefusedScheme = "link refused: scheme not allowed in ";
constexpr std::string_view RefusedNoTarget = "link refused: nothing after the scheme in ";
constexpr std::string_view OpenFailed = "link not opened: xdg-open could not start for ";
constexpr std::string_view RecordedEvent = "link:";

// Entries must be lower case, because StartsWithNoCase folds only the text and not the prefix.
constexpr std::array<std::string_view, 3> AllowedSchemes{"http://", "https://", "market://"};

// Starts as Record, so nothing is really opened until SetMode picks another mode.
LinkMode g_mode = LinkMode::Record;
// xdg-open children not yet waited for; reaped at the next open.
std::vector<pid_t> g_children;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In the browser a link opens in a new tab, cut off from the game's page.
bool SpawnXdgOpen(const std::string& url) {
    int opened = EM_ASM_INT(
        {
            const tab = window.open(UTF8ToString($0), "_blank");
            if (!tab) return 0;
            tab.opener = null;
            return 1;
        },
        url.c_str());
    if (!opened) Log::Warning(std::string(OpenFailed) + url + " (the browser blocked the new tab)");
    return opened != 0;
}
#else
void ReapChildren() {
    // waitpid gives 0 while a child still runs; its pid or -1 means there is nothing left to wait
    // for, so the entry goes.
    std::erase_if(g_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnXdgOpen(const std::string& url) {
    ReapChildren();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The address travels as one argument with no shell in between, so an & in it is not
    // interpreted. The error comes back as the result, not in errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning(std::string(OpenFailed) + url + " (" + std::strerror(rc) + ")");
        return false;
    }
    g_children.push_back(pid);
    return true;
}
#endif
} // namespace

std::string_view LinkOpener::RefusalReason(std::string_view url) {
    if (url.empty()) return RefusedEmpty;
    for (char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and get caught by the
        // 0x20 test.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return RefusedBlank;
    }
    for (std::string_view scheme : AllowedSchemes) {
        if (!StartsWithNoCase(url, scheme)) continue;
        return url.size() > scheme.size() ? std::string_view{} : RefusedNoTarget;
    }
    return RefusedScheme;
}

bool LinkOpener::Open(std::string_view url) {
    std::string_view reason = RefusalReason(url);
    if (!reason.empty()) {
        if (reason == RefusedEmpty)
            Log::Warning(reason);
        else
            Log::Warning(std::string(reason) + "\"" + Log::Printable(url) + "\"");
        return false;
    }
    std::string address(url);
    if (g_mode == LinkMode::Record) {
        Log::Info("link recorded: " + address);
        Trace::Event(std::string(RecordedEvent) + address);
        return true;
    }
    Log::Info("link opened: " + address);
    return SpawnXdgOpen(address);
}

void LinkOpener::SetMode(LinkMode mode) {
    g_mode = mode;
}

LinkMode LinkOpener::Mode() {
    return g_mode;
}

} // namespace Platform
