/*
 * Prints a log line to stderr and then passes it to the registered hooks in the order they were
 * added, so hooks see lines whether or not they were echoed. LogCapture uses the same path: its
 * constructor adds a hook that stores copies, and its destructor takes that hook out again. The
 * hook list, the echo switch and the count of quiet captures are shared by the whole process.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Platform {
namespace {
struct HookEntry {
    int id;
    Log::Hook hook;
};
// Built on first use, so static initialisers elsewhere can add hooks before main.
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
bool g_echo = true;
// Captures that asked for quiet; while any is alive nothing is echoed.
int g_quietCaptures = 0;
// Ids are not reused, so removing one a second time cannot hit a later hook.
int g_nextHook = 1;
} // namespace

void Log::Write(LogLevel level, std::string_view text, Where where) {
    if (g_echo && g_quietCaptures == 0) {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        if (level == LogLevel::Info)
            std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
        else {
            std::string_view file = File(where);
            std::fprintf(stderr, "[%s] %.*s (%.*s:%u)\n", tag, static_cast<int>(text.size()), text.data(),
                         static_cast<int>(file.size()), file.data(), static_cast<unsigned>(where.line()));
        }
    }
    // Index loop: a hook may add or remove hooks.
    auto& hooks = Hooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        hooks[i].hook(level, text, where);
}

// The view points into the static file name held by the source location, so it outlives the Where.
// "../../src/a.cpp" loses three characters twice and gives "src/a.cpp".
std::string_view Log::File(const Where& where) {
    std::string_view f = where.file_name();
    // Builds through a compiler cache name files relative to the build folder.
    while (f.starts_with("../") || f.starts_with("./"))
        f.remove_prefix(f[1] == '/' ? 2 : 3);
    return f;
}

int Log::AddHook(Hook hook) {
    int id = g_nextHook++;
    Hooks().push_back({id, std::move(hook)});
    return id;
}

int Log::AddHook(TextHook hook) {
    return AddHook(
        [hook = std::move(hook)](LogLevel level, std::string_view text, const Where&) { hook(level, text); });
}

void Log::RemoveHook(int id) {
    auto& hooks = Hooks();
    std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
}

void Log::SetEchoToStderr(bool echo) {
    g_echo = echo;
}

std::string Log::Printable(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Without the cast a UTF-8 byte could be negative and pass for a control character. Bytes
        // from 0x80 up stay as they are; a newline becomes \x0a.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += Hex[u >> 4];
            out += Hex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

LogCapture::LogCapture(bool echo) {
    // The hook holds this object's address, so a capture must not be copied. Text and file are
    // copied because the views may not outlast the call.
    m_hook = Log::AddHook([this](LogLevel level, std::string_view text, const Log::Where& where) {
        m_lines.push_back(
            {level, std::string(text), std::string(Log::File(where)), static_cast<unsigned>(where.line())});
    });
    m_quiet = !echo;
    if (m_quiet) ++g_quietCaptures;
}

LogCapture::~LogCapture() {
    Log::RemoveHook(m_hook);
    if (m_quiet) --g_quietCaptures;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : m_lines)
        n += l.level == level;
    return n;
}

} // namespace Platform
