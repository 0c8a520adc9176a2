#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/JsonFields.h"

namespace Platform {

// The serializer of plain records: compact JSON, members named as the fields and in their
// declaration order, UTF-8 without a byte-order mark. Members missing from the text keep their
// defaults; members the record does not have are ignored.
class JsonSerializer {
  public:
    template <FieldRecord T> static std::string ToJson(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        JsonFieldWriter w(out);
        const_cast<T&>(record).Fields(w);
        return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // False (record untouched) when the text is not a JSON object. With problem, also false when
    // a member has the wrong type or a number that does not fit its field (the record then holds
    // the members read so far); problem names the first such member.
    template <FieldRecord T>
    static bool FromJson(std::string_view text, T& record, std::string* problem = nullptr) {
        nlohmann::json j = nlohmann::json::parse(StripBom(text), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            if (problem) *problem = "not a JSON object";
            return false;
        }
        bool fits = true;
        JsonFieldReader::Reporter reporter;
        if (problem)
            reporter = [&](const std::string& place, const std::string& message) {
                if (fits) *problem = place + ": " + message;
                fits = false;
            };
        JsonFieldReader r(j, {}, reporter);
        record.Fields(r);
        return fits;
    }

  private:
    static std::string_view StripBom(std::string_view t) {
        if (t.size() >= 3 && static_cast<unsigned char>(t[0]) == 0xEF &&
            static_cast<unsigned char>(t[1]) == 0xBB && static_cast<unsigned char>(t[2]) == 0xBF)
            t.remove_prefix(3);
        return t;
    }
};

} // namespace Platform
