#pragma once
#include <functional>
#include <string_view>

namespace Talvero {

// The framework's trace hook. Log writes nothing; a listener (a test, a debugging session) may
// watch the lines. Callers build their texts only while someone listens, so tracing costs
// nothing otherwise.
class Debugger {
  public:
    using Listener = std::function<void(std::string_view tag, std::string_view txt)>;

    static void Log(std::string_view tag, std::string_view txt);
    static bool IsListening() { return s_listening; }
    // Replaces the listener; an empty one stops listening.
    static void SetListener(Listener listener);

  private:
    static inline bool s_listening = false;
};

} // namespace Talvero
