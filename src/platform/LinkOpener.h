#pragma once
#include <string>
#include <string_view>

namespace Platform {

// How links are opened in this run.
enum class LinkMode {
    // Nothing is opened: the link goes to the trace as the event "link:" + address. Headless and
    // scripted runs, and tests.
    Record,
    // The desktop's browser through xdg-open.
    Desktop,
};

// Opens web and store addresses. Only http, https and market addresses are accepted; anything
// else (another scheme, control characters or blanks, nothing after the scheme, an empty
// address) is refused with a warning naming it. xdg-open gets the address as its one argument;
// no shell is involved.
class LinkOpener {
  public:
    // Why the address would be refused, or an empty text when it may be opened.
    static std::string_view RefusalReason(std::string_view url);
    // True when the address was handed on (opened, or recorded).
    static bool Open(std::string_view url);

    static void SetMode(LinkMode mode);
    static LinkMode Mode();
};

} // namespace Platform
