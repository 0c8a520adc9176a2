#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Platform {

// Reads fields from a JSON object. Members missing from the object keep their values; members of
// the wrong type, and numbers that do not fit their field, keep them too and are reported. With
// reportUnknown, members that no field asked for are reported as well.
class JsonFieldReader : public FieldVisitor {
  public:
    using RefHandler = std::function<void(const nlohmann::json& value, std::function<void(SceneObject*)> bind,
                                          const std::string& place)>;
    using Reporter = std::function<void(const std::string& place, const std::string& message)>;

    JsonFieldReader(const nlohmann::json& node, std::string place, Reporter reporter = {},
                    RefHandler refs = {}, bool reportUnknown = false);
    // Reports the unknown members of the top object (when asked to).
    void Finish();

    bool IsReading() const override { return true; }
    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, long long& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vec2& v) override;
    void Value(std::string_view name, Vec3& v) override;
    void Value(std::string_view name, Color& v) override;
    void Value(std::string_view name, Rect& v) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;
    void ObjectRef(std::string_view name, SceneObject* current,
                   std::function<void(SceneObject*)> bind) override;
    bool ResourcePath(std::string_view name, std::string& path) override;

  private:
    struct Frame {
        const nlohmann::json* node;
        std::string place;
        std::vector<std::string> seen;
    };
    const nlohmann::json* Member(std::string_view name);
    std::string Place(std::string_view name) const;
    void Mismatch(std::string_view name, const char* expected);
    void OutOfRange(std::string_view name);
    bool Floats(const nlohmann::json& j, float* out, size_t min, size_t max);
    void ReportUnknown(const Frame& f);

    std::vector<Frame> m_stack;
    Reporter m_reporter;
    RefHandler m_refs;
    bool m_reportUnknown;
};

// Writes fields into a JSON object, members in the order the fields are visited.
class JsonFieldWriter : public FieldVisitor {
  public:
    using RefNamer = std::function<nlohmann::ordered_json(SceneObject*)>;
    explicit JsonFieldWriter(nlohmann::ordered_json& out, RefNamer refs = {});

    bool IsReading() const override { return false; }
    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, long long& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vec2& v) override;
    void Value(std::string_view name, Vec3& v) override;
    void Value(std::string_view name, Color& v) override;
    void Value(std::string_view name, Rect& v) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;
    void ObjectRef(std::string_view name, SceneObject* current,
                   std::function<void(SceneObject*)> bind) override;
    bool ResourcePath(std::string_view name, std::string& path) override;

  private:
    nlohmann::ordered_json& Slot(std::string_view name);
    std::vector<nlohmann::ordered_json*> m_stack;
    RefNamer m_refs;
};

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1).
double FloatForJson(float f);

} // namespace Platform
