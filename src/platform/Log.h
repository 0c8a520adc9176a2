#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr; a hook (tests, the trace writer) sees every line as well.
class Log {
  public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Adds a hook and returns its id for RemoveHook.
    static int AddHook(Hook hook);
    static void RemoveHook(int id);
    // When false, lines are only given to the hooks.
    static void SetEchoToStderr(bool echo);
};

// Collects log lines while alive; for tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    // With echo false the captured lines are not printed to stderr.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

  private:
    std::vector<Line> m_lines;
    int m_hook;
    bool m_quiet = false;
};

} // namespace Platform
