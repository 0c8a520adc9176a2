/*
 * Holds one listener for the whole program and passes it each logged line; without one the line is
 * dropped.
 */
#include "pretend/Debugger.h"

namespace Talvero {

namespace {
Debugger::Listener& CurrentListener() {
    // Constructed on first use, so static initialisers elsewhere can already call in.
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

bool Debugger::IsListening() {
    return static_cast<bool>(CurrentListener());
}

void Debugger::SetListener(Listener listener) {
    CurrentListener() = std::move(listener);
}

} // namespace Talvero
