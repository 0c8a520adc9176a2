/*
 * Moves the fields of a record between memory and JSON: the reader fills fields from a parsed
 * tree, the writer builds one from them. Both keep a stack whose last entry is the object, list or
 * element being visited; a Begin call pushes a node unless it returns false, and the matching End
 * call pops it. An empty name means the current node itself, which is how a plain value or a
 * record sits in a list element. The reader also notes the names asked for, so that it can report
 * members no field wanted.
 */
#include "platform/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace Platform {

using nlohmann::json;
using nlohmann::ordered_json;

// Widening 0.1f directly gives 0.10000000149011612; going through its shortest text and back gives
// the double that prints as 0.1. Infinity and NaN have no JSON form and become 0.
double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// The stack holds pointers into the tree, so node must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& node, std::string place, Reporter reporter, RefHandler refs,
                                 bool reportUnknown)
    : m_reporter(std::move(reporter)), m_refs(std::move(refs)), m_reportUnknown(reportUnknown) {
    m_stack.push_back({&node, std::move(place), {}});
}

// A balanced visit never pops the top frame, so its unknown members are reported only here, once
// all fields have been visited.
void JsonFieldReader::Finish() {
    if (!m_stack.empty()) ReportUnknown(m_stack.front());
}

void JsonFieldReader::ReportUnknown(const Frame& f) {
    if (!m_reportUnknown || !m_reporter || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        bool known = false;
        for (const auto& s : f.seen)
            known = known || s == it.key();
        if (!known) m_reporter(f.place, "unknown field '" + it.key() + "'");
    }
}

// Gives null for a missing member and for one that holds JSON null, so both leave the field as it
// was. The name is noted before the lookup, which keeps a null member from being reported as
// unknown.
const json* JsonFieldReader::Member(std::string_view name) {
    Frame& f = m_stack.back();
    if (name.empty()) return f.node;
    if (!f.node->is_object()) return nullptr;
    f.seen.emplace_back(name);
    auto it = f.node->find(name);
    if (it == f.node->end() || it->is_null()) return nullptr;
    return &*it;
}

std::string JsonFieldReader::Place(std::string_view name) const {
    const std::string& base = m_stack.back().place;
    if (name.empty()) return base;
    return base.empty() ? std::string(name) : base + "/" + std::string(name);
}

void JsonFieldReader::Mismatch(std::string_view name, const char* expected) {
    if (m_reporter) m_reporter(Place(name), std::string("expected ") + expected + ", value ignored");
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
    if (const json* j = Member(name)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else if (j->is_number_integer())
            v = j->get<long long>() != 0;
        else
            Mismatch(name, "true or false");
    }
}

// The JSON number as a whole number of type I (fractions cut off); false when it does not fit.
template <class I> static bool FitWhole(const json& j, I& out) {
    using Limits = std::numeric_limits<I>;
    // Must come first: is_number_integer is also true for unsigned values, and one above the int64
    // range would turn negative in the branch below.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < Limits::min() || i > Limits::max()) return false;
        out = static_cast<I>(i);
        return true;
    }
    // Limits::min() is -2^(n-1), exact as a double; the range is [-2^(n-1), 2^(n-1)).
    double d = j.get<double>();
    const double low = static_cast<double>(Limits::min());
    // The upper bound is -low rather than max, since the largest 64-bit value rounds up to 2^63 as
    // a double. For int, 2147483647.5 passes and is cut to 2147483647, while 2147483648.0 fails.
    // The negated test also turns NaN away.
    if (!(d >= low && d < -low)) return false;
    out = static_cast<I>(d);
    return true;
}

// The JSON number as a float; false when it is beyond the float range.
static bool FitFloat(const json& j, float& out) {
    double d = j.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

void JsonFieldReader::OutOfRange(std::string_view name) {
    if (m_reporter) m_reporter(Place(name), "number out of range, value ignored");
}

void JsonFieldReader::Value(std::string_view name, int& v) {
    if (const json* j = Member(name)) {
        if (j->is_number()) {
            if (!FitWhole(*j, v)) OutOfRange(name);
        } else if (j->is_boolean()) {
            v = j->get<bool>() ? 1 : 0;
        } else {
            Mismatch(name, "a whole number");
        }
    }
}

void JsonFieldReader::Value(std::string_view name, long long& v) {
    if (const json* j = Member(name)) {
        if (!j->is_number())
            Mismatch(name, "a whole number");
        else if (!FitWhole(*j, v))
            OutOfRange(name);
    }
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    if (const json* j = Member(name)) {
        if (!j->is_number())
            Mismatch(name, "a number");
        else if (!FitFloat(*j, v))
            OutOfRange(name);
    }
}

void JsonFieldReader::Value(std::string_view name, double& v) {
    if (const json* j = Member(name)) {
        if (j->is_number())
            v = j->get<double>();
        else
            Mismatch(name, "a number");
    }
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    if (const json* j = Member(name)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            Mismatch(name, "a string");
    }
}

// Takes an array of min to max numbers; max may be at most 4, the size of the buffer. The numbers
// are gathered there first, so one bad element leaves out untouched. A shorter array leaves the
// rest of out as the caller set it.
bool JsonFieldReader::Floats(const json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    float read[4] = {};
    for (size_t i = 0; i < j.size() && i < std::size(read); ++i)
        if (!j[i].is_number() || !FitFloat(j[i], read[i])) return false;
    std::copy(read, read + j.size(), out);
    return true;
}

void JsonFieldReader::Value(std::string_view name, Vec2& v) {
    if (const json* j = Member(name)) {
        float f[2] = {v.x, v.y};
        if (Floats(*j, f, 2, 2))
            v = {f[0], f[1]};
        else
            Mismatch(name, "[x, y]");
    }
}

void JsonFieldReader::Value(std::string_view name, Vec3& v) {
    if (const json* j = Member(name)) {
        // Preloaded with the current values, so [1, 2] sets x and y and leaves z alone.
        float f[3] = {v.x, v.y, v.z};
        if (Floats(*j, f, 2, 3))
            v = {f[0], f[1], f[2]};
        else
            Mismatch(name, "[x, y, z]");
    }
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j->get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Seven characters give three pairs and nine give four, so alpha stays 1 for the short
            // form. "#ff8000" becomes 1, 128/255 (about 0.502), 0 and 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                ok = ok && hi >= 0 && lo >= 0;
                if (ok) c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
        Mismatch(name, "a colour [r, g, b, a] or \"#rrggbb\"");
        return;
    }
    // Alpha starts at 1, not at the old v.a, so a list of three numbers gives an opaque colour.
    float f[4] = {v.r, v.g, v.b, 1};
    if (Floats(*j, f, 3, 4))
        v = {f[0], f[1], f[2], f[3]};
    else
        Mismatch(name, "a colour [r, g, b, a] or \"#rrggbb\"");
}

void JsonFieldReader::Value(std::string_view name, Rect& v) {
    if (const json* j = Member(name)) {
        float f[4] = {v.x, v.y, v.width, v.height};
        if (Floats(*j, f, 4, 4))
            v = {f[0], f[1], f[2], f[3]};
        else
            Mismatch(name, "[x, y, width, height]");
    }
}

// On false no frame has been pushed, so EndRecord must not be called then. With an empty name the
// new frame points at the same node as the one below it, which is the case EndRecord checks for.
bool JsonFieldReader::BeginRecord(std::string_view name) {
    const json* j = Member(name);
    if (!j) return false;
    if (!j->is_object()) {
        Mismatch(name, "an object");
        return false;
    }
    m_stack.push_back({j, Place(name), {}});
    return true;
}

void JsonFieldReader::EndRecord() {
    Frame done = std::move(m_stack.back());
    m_stack.pop_back();
    // A record that is a list element shares its node with the element's frame: report it once, there.
    if (!m_stack.empty() && m_stack.back().node == done.node) {
        // The element's frame has not noted these names itself and would otherwise report the
        // record's members as unknown in EndElement.
        for (auto& s : done.seen)
            m_stack.back().seen.push_back(std::move(s));
        return;
    }
    ReportUnknown(done);
}

bool JsonFieldReader::BeginList(std::string_view name, size_t& count) {
    const json* j = Member(name);
    if (!j) return false;
    if (!j->is_array()) {
        Mismatch(name, "a list");
        return false;
    }
    count = j->size();
    m_stack.push_back({j, Place(name), {}});
    return true;
}

// The index must be below the count from BeginList, since operator[] on a const array does no
// range check.
void JsonFieldReader::BeginElement(size_t index) {
    const json* list = m_stack.back().node;
    m_stack.push_back({&(*list)[index], m_stack.back().place + "/" + std::to_string(index), {}});
}

void JsonFieldReader::EndElement() {
    ReportUnknown(m_stack.back());
    m_stack.pop_back();
}

void JsonFieldReader::EndList() {
    m_stack.pop_back();
}

// A missing or null member leaves bind uncalled. Otherwise the handler gets the raw JSON value,
// whatever its type, together with bind; with no handler, bind is called with null at once.
void JsonFieldReader::ObjectRef(std::string_view name, SceneObject*, std::function<void(SceneObject*)> bind) {
    const json* j = Member(name);
    if (!j) return;
    if (m_refs)
        m_refs(*j, std::move(bind), Place(name));
    else
        bind(nullptr);
}

bool JsonFieldReader::ResourcePath(std::string_view name, std::string& path) {
    const json* j = Member(name);
    if (!j) return false;
    if (!j->is_string()) {
        Mismatch(name, "a resource path");
        return false;
    }
    path = j->get<std::string>();
    return true;
}

JsonFieldWriter::JsonFieldWriter(ordered_json& out, RefNamer refs) : m_refs(std::move(refs)) {
    if (!out.is_object()) out = ordered_json::object();
    m_stack.push_back(&out);
}

// Creates the member as null when it is absent. ordered_json keeps members in a vector, so adding
// one may move its siblings; the pointers on the stack stay valid because a container gets nothing
// new while a child of it is open.
ordered_json& JsonFieldWriter::Slot(std::string_view name) {
    ordered_json& cur = *m_stack.back();
    if (name.empty()) return cur;
    return cur[std::string(name)];
}

void JsonFieldWriter::Value(std::string_view name, bool& v) {
    Slot(name) = v;
}
void JsonFieldWriter::Value(std::string_view name, int& v) {
    Slot(name) = v;
}
void JsonFieldWriter::Value(std::string_view name, long long& v) {
    Slot(name) = v;
}
void JsonFieldWriter::Value(std::string_view name, float& v) {
    Slot(name) = FloatForJson(v);
}
void JsonFieldWriter::Value(std::string_view name, double& v) {
    Slot(name) = std::isfinite(v) ? v : 0.0;
}
void JsonFieldWriter::Value(std::string_view name, std::string& v) {
    Slot(name) = v;
}
void JsonFieldWriter::Value(std::string_view name, Vec2& v) {
    Slot(name) = ordered_json::array({FloatForJson(v.x), FloatForJson(v.y)});
}
void JsonFieldWriter::Value(std::string_view name, Vec3& v) {
    Slot(name) = ordered_json::array({FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.z)});
}
void JsonFieldWriter::Value(std::string_view name, Color& v) {
    Slot(name) =
        ordered_json::array({FloatForJson(v.r), FloatForJson(v.g), FloatForJson(v.b), FloatForJson(v.a)});
}
void JsonFieldWriter::Value(std::string_view name, Rect& v) {
    Slot(name) = ordered_json::array(
        {FloatForJson(v.x), FloatForJson(v.y), FloatForJson(v.width), FloatForJson(v.height)});
}

// With an empty name this resets the current node itself, turning the null placeholder of a list
// element into an object.
bool JsonFieldWriter::BeginRecord(std::string_view name) {
    ordered_json& s = Slot(name);
    s = ordered_json::object();
    m_stack.push_back(&s);
    return true;
}

void JsonFieldWriter::EndRecord() {
    m_stack.pop_back();
}

bool JsonFieldWriter::BeginList(std::string_view name, size_t&) {
    ordered_json& s = Slot(name);
    s = ordered_json::array();
    m_stack.push_back(&s);
    return true;
}

// The index is ignored, so elements land in the order they are visited. The null holds the place
// until a field or record with an empty name overwrites it.
void JsonFieldWriter::BeginElement(size_t) {
    ordered_json& list = *m_stack.back();
    list.push_back(nullptr);
    m_stack.push_back(&list.back());
}

void JsonFieldWriter::EndElement() {
    m_stack.pop_back();
}
void JsonFieldWriter::EndList() {
    m_stack.pop_back();
}

// A null object, or a writer without a namer, is written as null; the reader treats such a member
// as missing and does not call bind.
void JsonFieldWriter::ObjectRef(std::string_view name, SceneObject* current,
                                std::function<void(SceneObject*)>) {
    Slot(name) = (current && m_refs) ? m_refs(current) : ordered_json(nullptr);
}

bool JsonFieldWriter::ResourcePath(std::string_view name, std::string& path) {
    Slot(name) = path;
    return false;
}

} // namespace Platform
