/*
 * Turns log lines, events, pointer deliveries and scene loads into JSON lines in one file. Open
 * installs four callbacks that capture this; each builds a record, and Write puts the frame number
 * in front and appends the line. An open stream doubles as the sign that the callbacks are
 * installed. The runtime is held by reference and must outlive the writer, whose destructor still
 * calls it.
 */
#include "platform/TraceWriter.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Trace.h"

namespace Platform {

namespace {
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

TraceWriter::TraceWriter(Runtime& runtime) : m_runtime(runtime) {}

TraceWriter::~TraceWriter() {
    // A failed or missing Open installed nothing, so there is nothing to remove.
    if (!m_out.is_open()) return;
    Log::RemoveHook(m_logHook);
    Trace::RemoveEventHook(m_eventHook);
    Trace::RemovePointerHook(m_pointerHook);
    m_runtime.RemoveSceneLoadedListener(m_sceneListener);
}

bool TraceWriter::Open(const std::string& file) {
    // A second call keeps the first file and ignores the new name, so callbacks are not installed
    // twice.
    if (m_out.is_open()) return true;
    m_out.open(file, std::ios::out | std::ios::trunc);
    if (!m_out) return false;
    m_logHook = Log::AddHook([this](LogLevel level, std::string_view text, const Log::Where& where) {
        nlohmann::ordered_json r;
        r["type"] = "log";
        r["level"] = LevelName(level);
        r["text"] = std::string(text);
        r["file"] = std::string(Log::File(where));
        r["line"] = where.line();
        Write(r);
    });
    m_eventHook = Trace::AddEventHook([this](std::string_view id) {
        nlohmann::ordered_json r;
        r["type"] = "event";
        r["id"] = std::string(id);
        Write(r);
    });
    m_pointerHook = Trace::AddPointerHook([this](std::string_view kind, const SceneObject& target) {
        nlohmann::ordered_json r;
        r["type"] = "pointer";
        r["event"] = std::string(kind);
        r["target"] = target.Path();
        Write(r);
    });
    m_sceneListener = m_runtime.AddSceneLoadedListener([this](const SceneInfo& scene) {
        nlohmann::ordered_json r;
        r["type"] = "scene";
        r["name"] = scene.name;
        r["index"] = scene.buildIndex;
        Write(r);
    });
    return true;
}

void TraceWriter::Write(nlohmann::ordered_json& record) {
    // A log line written while writing (a bad string) must not recurse.
    if (m_writing || !m_out) return;
    m_writing = true;
    // ordered_json keeps insertion order, so frame comes first in the line.
    nlohmann::ordered_json line;
    line["frame"] = m_runtime.FrameCount();
    for (auto& [k, v] : record.items())
        line[k] = v;
    // Invalid UTF-8 in a log line is replaced rather than thrown over.
    m_out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed per line, so earlier lines survive a crash of the program.
    m_out.flush();
    m_writing = false;
}

} // namespace Platform
