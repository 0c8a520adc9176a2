#pragma once
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr; a hook (tests, the trace writer) sees every line as well.
// Each line carries the place that wrote it, apart from its text, so the texts stay exactly as
// written and the place still reaches the hooks and the trace.
class Log {
  public:
    using Where = std::source_location;
    using Hook = std::function<void(LogLevel, std::string_view, const Where&)>;
    using TextHook = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text, Where where = Where::current()) {
        Write(LogLevel::Info, text, where);
    }
    static void Warning(std::string_view text, Where where = Where::current()) {
        Write(LogLevel::Warning, text, where);
    }
    static void Error(std::string_view text, Where where = Where::current()) {
        Write(LogLevel::Error, text, where);
    }
    static void Write(LogLevel level, std::string_view text, Where where = Where::current());

    // The file of a place from the project root ("src/platform/Log.cpp"), however it was compiled.
    static std::string_view File(const Where& where);

    // Adds a hook and returns its id for RemoveHook.
    static int AddHook(Hook hook);
    // A hook that needs only level and text.
    static int AddHook(TextHook hook);
    static void RemoveHook(int id);
    // When false, lines are only given to the hooks.
    static void SetEchoToStderr(bool echo);
    // Outside text as it may go into a log line: control characters as \xNN.
    static std::string Printable(std::string_view text);
};

// Collects log lines while alive; for tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
        std::string file;
        unsigned line = 0;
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
