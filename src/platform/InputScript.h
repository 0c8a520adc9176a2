#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace Platform {

class Runtime;

// Scripted play: a line-based list of commands (taps, drags, presses, waits, keys, screenshots
// and checks) fed to Input frame by frame. The format is described in docs/scripting.md.
// While alive it records the log lines and broadcast events (Trace::Event) so that the checks
// can ask whether one has happened by then.
class InputScript {
  public:
    // How long wait-log waits, in real time, before it fails the run.
    static constexpr std::chrono::seconds kWaitLogLimit{10};

    InputScript();
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // False (with Error() telling where and why) when the file cannot be read or a line is wrong.
    bool LoadFile(const std::string& file);
    bool Parse(std::string_view text, std::string_view name = "script");

    // Asked to save a screenshot of this frame once it is drawn; false when that cannot be done.
    void SetScreenshotHandler(std::function<bool(const std::string& file)> handler) {
        m_screenshot = std::move(handler);
    }

    // Once a frame, before the updates: injects this frame's input and runs the checks that are due.
    void Tick(Runtime& runtime);

    // True once every command has run and its input has been taken in.
    bool Finished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    // Why the script failed or could not be loaded.
    const std::string& Error() const { return m_error; }
    // Line of the command being run (0 when finished or empty).
    int CurrentLine() const;
    size_t CommandCount() const { return m_commands.size(); }

  private:
    enum class Op {
        Wait,
        WaitFrames,
        Tap,
        Drag,
        Press,
        Key,
        Screenshot,
        ExpectLog,
        WaitLog,
        ExpectEvent,
        ExpectScene
    };
    struct Target {
        bool isPoint = false;
        Vec2 point; // the screen point, or the offset from the object's centre in its own units
        std::string path;
    };
    struct Command {
        Op op;
        int line = 0;
        Target a, b;
        std::string text;
        float seconds = 0;
        long long frames = 0;
        KeyCode key = KeyCode::None;
    };
    bool ParseLine(const std::vector<std::string>& words, int line, std::string& error);
    bool Resolve(Runtime& rt, const Command& c, const Target& t, Vec2& out);
    void Fail(const Command& c, const std::string& message);
    bool HasLogLine(const std::string& text) const;
    void Next();

    std::vector<Command> m_commands;
    std::string m_name;
    size_t m_index = 0;
    int m_stage = 0;
    double m_startTime = 0;
    // When a wait for a log line began, in real time.
    std::chrono::steady_clock::time_point m_waitStart;
    long long m_startFrame = 0;
    Vec2 m_from, m_to;
    bool m_finished = false;
    bool m_failed = false;
    std::string m_error;
    std::function<bool(const std::string&)> m_screenshot;

    std::vector<std::string> m_logLines;
    std::unordered_set<std::string> m_events;
    int m_logHook = 0;
    int m_eventHook = 0;
};

} // namespace Platform
