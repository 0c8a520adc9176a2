/*
 * Plays a text script of taps, drags, keys, waits and checks against a running game. Parse turns
 * each non-empty line into a Command through Split and ParseLine; Tick then works through the
 * commands, injecting input and testing what the game has logged, raised or loaded. m_index is the
 * current command and m_stage how far it has come, so one command can span several ticks. The
 * constructor's hooks collect the log lines and event ids that the checks search. The first
 * failure stops the run with a message naming script and line.
 */
#include "platform/InputScript.h"

#include <charconv>
#include <cmath>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Trace.h"
#include "platform/UiRect.h"

namespace Platform {

namespace {
// Accepts an optional unit, so "0.5s" and "0.5" both give 0.5, while a lone "s" is refused.
bool ParseFloat(std::string_view s, float& out) {
    if (!s.empty() && s.back() == 's') s.remove_suffix(1);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // The whole word must be used up, which refuses "1.5x". from_chars also reads "inf" and "nan",
    // hence the check for a finite value.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Refuses trailing characters as well as numbers too large for the type, which from_chars reports
// as an error.
bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Splits a line into words; "double quotes" keep spaces (\" and \\ inside), an unquoted word
// starting with # begins a comment. rest gets the raw text after the first word.
bool Split(std::string_view line, std::vector<std::string>& words, std::string& rest, std::string& error) {
    words.clear();
    rest.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        // True just once per line, at the start of the second word, so rest keeps the spacing and
        // quotes that splitting into words would lose.
        if (words.size() == 1) {
            size_t end = line.size();
            // Keep a trailing comment out of the rest, but not a # inside quotes.
            bool quoted = false;
            for (size_t k = i; k < line.size(); ++k) {
                if (line[k] == '"' && (k == 0 || line[k - 1] != '\\')) quoted = !quoted;
                // Only a # after a space ends the text: "load a#b # note" keeps "a#b". Index k - 1
                // exists because the command word lies before i.
                if (!quoted && line[k] == '#' && std::isspace(static_cast<unsigned char>(line[k - 1]))) {
                    end = k;
                    break;
                }
            }
            rest = std::string(line.substr(i, end - i));
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
                rest.pop_back();
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character literally, whatever it is, so \" does not
                // end the word.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

// "x,y" in screen pixels.
bool ParsePoint(std::string_view s, Vec2& out) {
    auto comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    float x, y;
    std::string_view xs = s.substr(0, comma), ys = s.substr(comma + 1);
    // ParseFloat would accept a trailing s as seconds, but a coordinate has no unit, so "10s,20"
    // is not a point. A second comma fails too, since "2,3" is no number.
    if (xs.empty() || ys.empty() || xs.back() == 's' || ys.back() == 's') return false;
    if (!ParseFloat(xs, x) || !ParseFloat(ys, y)) return false;
    out = {x, y};
    return true;
}
} // namespace

// Collecting starts here rather than in Parse, so lines and events from before the first Tick
// count for the checks too.
InputScript::InputScript() {
    m_logHook = Log::AddHook([this](LogLevel, std::string_view text) { m_logLines.emplace_back(text); });
    m_eventHook = Trace::AddEventHook([this](std::string_view id) { m_events.emplace(id); });
}

// Both hooks hold this object's address and must be gone before its members are.
InputScript::~InputScript() {
    Log::RemoveHook(m_logHook);
    Trace::RemoveEventHook(m_eventHook);
}

bool InputScript::LoadFile(const std::string& file) {
    // A hand-written script is a few kilobytes; a megabyte is already far more than any round.
    constexpr std::size_t MaxScriptBytes = 1u << 20;
    auto text = Files::ReadAllText(file, MaxScriptBytes);
    if (!text) {
        m_error = file + ": cannot read the script";
        return false;
    }
    return Parse(*text, file);
}

// Starts over with a new script and resets the run. The collected log lines and events are kept.
// On a bad line it answers false with the reason in m_error; m_failed stays false, since it marks
// failures during a run, so callers must go by the return value.
bool InputScript::Parse(std::string_view text, std::string_view name) {
    m_name = std::string(name);
    m_commands.clear();
    m_index = 0;
    m_stage = 0;
    m_finished = m_failed = false;
    m_error.clear();
    std::vector<std::string> words;
    std::string rest, error;
    int line = 0;
    size_t pos = 0;
    // The <= lets an empty text or the piece after a final newline pass as one empty line, which
    // yields no command.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++line;
        pos = end + 1;
        // Blank and comment lines give no words and are skipped, yet they are counted, so messages
        // match the line numbers of the script.
        if (!Split(raw, words, rest, error) || (!words.empty() && !ParseLine(words, line, error))) {
            m_error = m_name + ":" + std::to_string(line) + ": " + error;
            // One bad line discards the whole script, so a half-read one is never played.
            m_commands.clear();
            return false;
        }
        // ParseLine has just appended this line's command, so back() is the one to complete. It
        // cannot set the text itself, because it sees only the split words.
        if (!words.empty() && (m_commands.back().op == Op::ExpectLog || m_commands.back().op == Op::WaitLog)) {
            // The text is the rest of the line, quotes taken off when it is one quoted word.
            m_commands.back().text = words.size() == 2 ? words[1] : rest;
        }
        if (end == text.size()) break;
    }
    return true;
}

// Checks one line's words and appends exactly one command, or sets error and appends nothing. The
// lambdas below read the word at a given index and report a missing or malformed one.
bool InputScript::ParseLine(const std::vector<std::string>& w, int line, std::string& error) {
    const std::string& op = w[0];
    Command c{};
    c.line = line;
    auto target = [&](size_t i, Target& t) {
        if (i >= w.size()) {
            error = "'" + op + "' needs an object path or x,y";
            return false;
        }
        t.point = {};
        // Coordinates are tried first, so "120,40" is a screen point even if an object had that
        // name. A failed try leaves the point at zero, which then serves as the offset of a plain
        // path.
        if (ParsePoint(w[i], t.point)) {
            t.isPoint = true;
            return true;
        }
        t.isPoint = false;
        t.path = w[i];
        // "path@x,y": a point of the object, x,y in its own units from its centre.
        if (const size_t at = t.path.rfind('@'); at != std::string::npos) {
            // "Menu/Play@10,-5" becomes the path "Menu/Play" with the offset (10, -5). The last @
            // splits the word, and an @ without valid coordinates is an error rather than part of
            // the name.
            if (!ParsePoint(std::string_view(t.path).substr(at + 1), t.point)) {
                error = "'" + w[i] + "' needs x,y after '@'";
                return false;
            }
            t.path.resize(at);
        }
        return true;
    };
    // A missing word takes the fallback; a word that is present must be a duration of zero or
    // more.
    auto seconds = [&](size_t i, float fallback) {
        if (i >= w.size()) {
            c.seconds = fallback;
            return true;
        }
        if (!ParseFloat(w[i], c.seconds) || c.seconds < 0) {
            error = "'" + w[i] + "' is not a duration in seconds";
            return false;
        }
        return true;
    };
    // n includes the command word: "tap" allows 2, "drag" with its two ends and a duration allows
    // 4.
    auto count = [&](size_t n) {
        if (w.size() > n) {
            error = "too many words for '" + op + "'";
            return false;
        }
        return true;
    };

    if (op == "wait") {
        c.op = Op::Wait;
        // Checked first, because the seconds helper would quietly use its fallback of 0 for a
        // missing word.
        if (w.size() < 2) {
            error = "'wait' needs seconds";
            return false;
        }
        if (!seconds(1, 0) || !count(2)) return false;
    } else if (op == "wait-frames") {
        c.op = Op::WaitFrames;
        if (w.size() < 2 || !ParseInt(w[1], c.frames) || c.frames < 0) {
            error = "'wait-frames' needs a whole number of frames";
            return false;
        }
        if (!count(2)) return false;
    } else if (op == "tap") {
        c.op = Op::Tap;
        if (!target(1, c.a) || !count(2)) return false;
    } else if (op == "drag") {
        c.op = Op::Drag;
        if (!target(1, c.a) || !target(2, c.b) || !seconds(3, 0.3f) || !count(4)) return false;
    } else if (op == "press") {
        c.op = Op::Press;
        if (!target(1, c.a) || !seconds(2, 1.0f) || !count(3)) return false;
    } else if (op == "key") {
        c.op = Op::Key;
        if (w.size() < 2 || (c.key = KeyCodeFromName(w[1])) == KeyCode::None) {
            error = w.size() < 2 ? "'key' needs a key name" : "unknown key '" + w[1] + "'";
            return false;
        }
        if (!count(2)) return false;
    } else if (op == "screenshot") {
        c.op = Op::Screenshot;
        if (w.size() < 2 || w[1].empty()) {
            error = "'screenshot' needs a file name";
            return false;
        }
        if (!count(2)) return false;
        c.text = w[1];
    } else if (op == "expect-log" || op == "wait-log") {
        // No limit on the number of words here, since the text to look for may contain spaces;
        // Parse fills it in afterwards.
        c.op = op == "expect-log" ? Op::ExpectLog : Op::WaitLog;
        if (w.size() < 2) {
            error = "'" + op + "' needs the text to look for";
            return false;
        }
    } else if (op == "expect-event" || op == "expect-scene") {
        c.op = op == "expect-event" ? Op::ExpectEvent : Op::ExpectScene;
        if (w.size() < 2) {
            error = "'" + op + "' needs a name";
            return false;
        }
        if (!count(2)) return false;
        c.text = w[1];
    } else {
        error = "unknown command '" + op + "'";
        return false;
    }
    m_commands.push_back(std::move(c));
    return true;
}

// Finds the text anywhere within a collected line, with case counting. Lines are not used up, so
// one line can satisfy several commands.
bool InputScript::HasLogLine(const std::string& text) const {
    for (const auto& l : m_logLines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Script lines count from 1, so 0 means that no command is left.
int InputScript::CurrentLine() const {
    return m_index < m_commands.size() ? m_commands[m_index].line : 0;
}

// Leaves m_index where it is, so CurrentLine still points at the command that failed.
void InputScript::Fail(const Command& c, const std::string& message) {
    m_failed = true;
    m_error = m_name + ":" + std::to_string(c.line) + ": " + message;
}

// The stage must go back to 0 with every step, or the next command would skip its own start.
void InputScript::Next() {
    ++m_index;
    m_stage = 0;
}

// Gives the screen position for a target, or fails the script when the object is missing. Callers
// use it once, as the command begins, so the pointer does not follow an object that moves later.
bool InputScript::Resolve(Runtime& rt, const Command& c, const Target& t, Vec2& out) {
    if (t.isPoint) {
        out = t.point;
        return true;
    }
    SceneObject* obj = rt.FindObject(t.path);
    if (!obj) {
        Fail(c, "no object '" + t.path + "' in the scene (frame " + std::to_string(rt.FrameCount()) + ")");
        return false;
    }
    // The offset is added before the matrix is applied, so it scales and turns with the object:
    // under a matrix that doubles sizes, 10 units become 20.
    out = obj->Rect().WorldMatrix().Apply(obj->Rect().LocalRect().Center() + t.point);
    return true;
}

// Within a case, break goes on to the next command in the same tick, while return gives the game
// time to run first. Commands that press the pointer return after each injection, so that their
// steps are spread over separate ticks.
void InputScript::Tick(Runtime& rt) {
    // Summed frame times can land just below a round number; the tolerance keeps a wait from
    // lasting one frame too long.
    constexpr double eps = 1e-6;
    while (!m_failed && !m_finished) {
        if (m_index >= m_commands.size()) {
            // Done once the last injected input has been taken in.
            if (Input::PendingCount() == 0) m_finished = true;
            return;
        }
        const Command& c = m_commands[m_index];
        switch (c.op) {
        case Op::Wait:
            if (m_stage == 0) {
                m_stage = 1;
                m_startTime = rt.Time();
            }
            // The clock starts when the command is reached, not when the previous one was due.
            // "wait 0" passes within the same tick.
            if (rt.Time() + eps < m_startTime + c.seconds) return;
            Next();
            break;
        case Op::WaitFrames:
            if (m_stage == 0) {
                m_stage = 1;
                m_startFrame = rt.FrameCount();
            }
            // Reached at frame 10, "wait-frames 2" lets the script go on at frame 12.
            if (rt.FrameCount() < m_startFrame + c.frames) return;
            Next();
            break;
        case Op::Tap:
            if (m_stage == 0) {
                if (!Resolve(rt, c, c.a, m_from)) return;
                Input::InjectPointerDown(m_from);
                m_stage = 1;
                return;
            }
            // Releases at the position stored with the press, even if the object has moved since.
            Input::InjectPointerUp(m_from);
            Next();
            return;
        case Op::Drag:
            if (m_stage == 0) {
                // Both ends are found before the press, so a missing target fails the script
                // without leaving the pointer down.
                if (!Resolve(rt, c, c.a, m_from) || !Resolve(rt, c, c.b, m_to)) return;
                Input::InjectPointerDown(m_from);
                m_startTime = rt.Time();
                m_stage = 1;
                return;
            }
            if (m_stage == 1) {
                // The share of the drag that has passed: 0.1 s into 0.3 s gives about a third, so
                // a drag from x 0 to 30 is at x 10. A duration of zero counts as complete, which
                // also avoids dividing by zero.
                double t = c.seconds <= 0 ? 1.0 : (rt.Time() - m_startTime + eps) / c.seconds;
                if (t >= 1) {
                    // Moves exactly onto the end, however far the last frame overshot, and leaves
                    // the release to the next tick so that the final move comes on its own.
                    Input::InjectPointerMove(m_to);
                    m_stage = 2;
                } else {
                    Input::InjectPointerMove(Vec2::Lerp(m_from, m_to, static_cast<float>(t)));
                }
                return;
            }
            Input::InjectPointerUp(m_to);
            Next();
            return;
        case Op::Press:
            if (m_stage == 0) {
                if (!Resolve(rt, c, c.a, m_from)) return;
                Input::InjectPointerDown(m_from);
                m_startTime = rt.Time();
                m_stage = 1;
                return;
            }
            // The pointer stays down without further events until the time is over.
            if (rt.Time() + eps < m_startTime + c.seconds) return;
            Input::InjectPointerUp(m_from);
            Next();
            return;
        case Op::Key:
            // Both go in together because BeginFrame does not hold back key releases: the game
            // sees GetKeyDown and GetKeyUp in one frame, with GetKey false. The next command runs
            // in this same tick, ahead of the BeginFrame that takes the key in.
            Input::InjectKeyDown(c.key);
            Input::InjectKeyUp(c.key);
            Next();
            break;
        case Op::Screenshot:
            // Without a screenshot function the command fails instead of being skipped.
            if (!m_screenshot || !m_screenshot(c.text)) {
                Fail(c, "cannot take the screenshot '" + c.text + "'");
                return;
            }
            Next();
            break;
        case Op::WaitLog:
            if (m_stage == 0) {
                m_stage = 1;
                // Real time rather than game time, so the limit holds however fast the frames run.
                m_waitStart = std::chrono::steady_clock::now();
            }
            // The log is searched before the limit is checked, so a line that is already there
            // passes at once, and one found on a late tick still counts.
            if (!HasLogLine(c.text)) {
                if (std::chrono::steady_clock::now() - m_waitStart > kWaitLogLimit) {
                    Fail(c, "waited " + std::to_string(kWaitLogLimit.count()) +
                                " s for a log line containing '" + c.text + "', but none was written");
                    return;
                }
                // What is waited for happens outside the game (a download): no need to spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return;
            }
            Next();
            break;
        case Op::ExpectLog: {
            // Looks once and does not wait: the line must have been written by now.
            if (!HasLogLine(c.text)) {
                Fail(c, "expected a log line containing '" + c.text + "' by frame " +
                            std::to_string(rt.FrameCount()) + ", but none was written");
                return;
            }
            Next();
            break;
        }
        case Op::ExpectEvent:
            // The id must match in full, unlike log text. An event counts however long ago it was
            // collected.
            if (!m_events.contains(c.text)) {
                Fail(c, "expected the event '" + c.text + "' by frame " + std::to_string(rt.FrameCount()) +
                            ", but it was not raised");
                return;
            }
            Next();
            break;
        case Op::ExpectScene:
            // Compares with the scene active at this moment, so one that was active earlier does
            // not count.
            if (rt.ActiveScene().name != c.text) {
                Fail(c, "expected the scene '" + c.text + "' at frame " + std::to_string(rt.FrameCount()) +
                            ", but the scene is '" + rt.ActiveScene().name + "'");
                return;
            }
            Next();
            break;
        }
    }
}

} // namespace Platform
