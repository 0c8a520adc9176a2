/*
 * Routes calls by class and method name to functions kept in a process-wide list. Register adds an
 * entry and CallStatic runs the one whose two names match exactly, so registration has to come
 * before the call.
 */
#include "platform/AndroidBridge.h"

#include "platform/Log.h"

namespace Platform {

namespace {
struct Entry {
    std::string className;
    std::string method;
    AndroidBridge::StaticMethod fn;
};
std::vector<Entry>& Entries() {
    // Created on first use, so static initializers in other source files can register whatever the
    // initialization order.
    static std::vector<Entry> entries;
    return entries;
}
constexpr std::string_view UnknownMethod = "android bridge: no app-side method ";
} // namespace

AndroidObject AndroidBridge::CurrentActivity() {
    return {"com.larkmoorkids.supermarket.PlayerActivity"};
}

void AndroidBridge::CallStatic(std::string_view className, std::string_view method,
                               const std::vector<AndroidArg>& args) {
    for (const Entry& e : Entries())
        if (e.className == className && e.method == method) return e.fn(args);
    Log::Warning(std::string(UnknownMethod) + std::string(className) + "." + std::string(method));
}

void AndroidBridge::Register(std::string className, std::string method, StaticMethod fn) {
    for (Entry& e : Entries())
        if (e.className == className && e.method == method) {
            // Registering a pair again replaces its function, so each pair has one entry.
            e.fn = std::move(fn);
            return;
        }
    Entries().push_back({std::move(className), std::move(method), std::move(fn)});
}

} // namespace Platform
