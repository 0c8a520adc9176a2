/*
 * Shared helpers for the platform tests: a script that logs its lifecycle calls to one global
 * list, and a maker of temporary folders. The list is never cleared here, so a test that compares
 * it has to clear it first.
 */
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Script.h"

namespace PlatformTest {

// Every call of a Recorder script lands here as "<name>.<call>".
std::vector<std::string>& Calls();

class Recorder : public Platform::Script {
  public:
    // Makes these members known by name to the field visitor, so scene files can set them.
    // m_logUpdates is not among them.
    void Fields(Platform::FieldVisitor& v) override {
        v.Field("m_label", m_label);
        v.Field("m_target", m_target);
        v.Field("m_other", m_other);
        v.Field("m_count", m_count);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        if (m_logUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string m_label;
    Platform::SceneObject* m_target = nullptr;
    Recorder* m_other = nullptr;
    int m_count = 0;
    bool m_logUpdates = true;

  private:
    // An empty label falls back to the object's name, so calls made before a label is set read
    // like "A.Awake".
    void Note(const char* what) { Calls().push_back((m_label.empty() ? Name() : m_label) + "." + what); }
};

// A fresh, empty folder under the system's temporary folder.
std::filesystem::path TempDir(const std::string& tag);

} // namespace PlatformTest
