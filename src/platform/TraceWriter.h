#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace Platform {

class Runtime;

// Writes what happens during a run as JSON lines, each with the frame number: broadcast events,
// scene loads, log lines and pointer events delivered to objects.
//   {"frame":12,"type":"event","id":"cart.item"}
//   {"frame":0,"type":"scene","name":"menu","index":0}
//   {"frame":3,"type":"log","level":"warning","text":"sprite not found:
//   x","file":"src/platform/Resources.cpp","line":86}
//   {"frame":40,"type":"pointer","event":"click","target":"Canvas/Play"}
class TraceWriter {
  public:
    explicit TraceWriter(Runtime& runtime);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // False when the file cannot be created.
    bool Open(const std::string& file);
    bool IsOpen() const { return m_out.is_open(); }

  private:
    void Write(nlohmann::ordered_json& record);

    Runtime& m_runtime;
    std::ofstream m_out;
    int m_logHook = 0;
    int m_eventHook = 0;
    int m_pointerHook = 0;
    int m_sceneListener = 0;
    bool m_writing = false;
};

} // namespace Platform
