/*
 * Forwards trace lines to one shared listener and tracks whether one is set.
 */
#include "pretend/Debugger.h"

namespace Talvero {

namespace {
// Built on first call, so static initialisation order doesn't matter.
Debugger::Listener& CurrentListener() {
    static Debugger::Listener listener;
    return listener;
}
} // namespace

void Debugger::Log(std::string_view tag, std::string_view txt) {
    if (!CurrentListener()) return;
    // A copy: the listener may replace itself.
    Debugger::Listener l = CurrentListener();
    l(tag, txt);
}

void Debugger::SetListener(Listener listener) {
    CurrentListener() = std::move(listener);
    // Tests the stored listener because the parameter has been moved from.
    s_listening = static_cast<bool>(CurrentListener());
}

} // namespace Talvero
