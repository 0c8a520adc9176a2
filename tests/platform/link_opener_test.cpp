/*
 * Checks which addresses the link opener accepts and what it does with them. Refused addresses
 * must log one warning and leave no trace event; accepted ones are traced in record mode or handed
 * to xdg-open in desktop mode. The mode and the PATH belong to the whole process, so the desktop
 * test puts both back before it can stop early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform_support.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
// Collects trace event ids while it lives. The hook holds a pointer to this object, so it must
// stay where it was built until the destructor removes the hook.
struct TracedLinks {
    TracedLinks() {
        m_hook = Trace::AddEventHook([this](std::string_view id) { m_ids.emplace_back(id); });
    }
    ~TracedLinks() { Trace::RemoveEventHook(m_hook); }
    std::vector<std::string> m_ids;
    int m_hook;
};

struct RefusalCase {
    std::string url;
    // Text the captured log must contain; a fragment is enough.
    std::string logged;
};

TEST(LinkOpener, RefusesAnythingButWebAndStoreAddresses) {
    // The address with a null character gives its length, 20 characters plus the null and the x,
    // because a plain literal would end at the null. The expected text shows the null as \x00
    // followed by that x.
    const RefusalCase cases[] = {
        {"", "link refused: empty address"},
        {"file:///etc/passwd", "link refused: scheme not allowed in \"file:///etc/passwd\""},
        {"javascript:alert(1)", "scheme not allowed"},
        {"mailto:someone@example.org", "scheme not allowed"},
        {"-e https://example.org", "control characters or blanks"},
        {"/usr/bin/xterm", "scheme not allowed"},
        {"httpx://example.org", "scheme not allowed"},
        {"https://", "link refused: nothing after the scheme in \"https://\""},
        {"https://example.org/a b", "control characters or blanks"},
        {"https://example.org/\n--help",
         "control characters or blanks in \"https://example.org/\\x0a--help\""},
        {std::string("https://example.org/\0x", 22), "\\x00x"},
        {"https://example.org/\x7f", "\\x7f"},
    };
    for (const auto& c : cases) {
        // Printed in escaped form, so that control characters in the address do not garble a
        // failure message.
        SCOPED_TRACE(Log::Printable(c.url));
        LogCapture log;
        TracedLinks traced;
        EXPECT_FALSE(LinkOpener::Open(c.url));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(traced.m_ids.empty());
    }
}

TEST(LinkOpener, RecordsAcceptedAddressesInTheTrace) {
    ASSERT_EQ(LinkOpener::Mode(), LinkMode::Record);
    // The scheme is matched without regard to case, and the trace keeps the spelling it was given.
    for (std::string url : {"https://example.org/privacy", "HTTP://example.org", "market://details?id=a.b"}) {
        LogCapture log;
        TracedLinks traced;
        EXPECT_TRUE(LinkOpener::Open(url));
        EXPECT_EQ(traced.m_ids, std::vector<std::string>{"link:" + url});
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

// A stand-in xdg-open on the PATH writes the arguments it was given, one per line.
TEST(LinkOpener, DesktopHandsTheAddressToXdgOpenAsOneArgument) {
    fs::path dir = PlatformTest::TempDir("link_opener");
    fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes to a temporary name and then renames, so that args.txt appears only once it is
        // complete. The wait below relies on that, as it checks only whether the file exists.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
               << ".tmp\" && mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder goes in front of the old PATH so that this script is found before an installed
    // xdg-open.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    LinkOpener::SetMode(LinkMode::Desktop);

    // Full of characters a shell would act on. Going through a shell would split or expand the
    // address, and the arguments would no longer match.
    const std::string url = "https://example.org/?q=$(touch%20x);rm&a='b'|c";
    bool opened = LinkOpener::Open(url);

    // Restored ahead of the assertion, which leaves the test when it fails; the record test
    // expects this mode.
    LinkOpener::SetMode(LinkMode::Record);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // The script may finish after Open returns. The wait is at most about 500 * 10 ms = 5 s; if no
    // file appears, the argument list stays empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{url});
}
} // namespace
