#pragma once
#include <string_view>

#include "util/ComparisonType.h"

namespace Talvero {

struct StringExt {
    // The framework's string equality: same length and equal ignoring letter case (ASCII).
    static bool IsEqual(std::string_view lhs, std::string_view rhs) {
        if (lhs.size() != rhs.size()) return false;
        for (size_t i = 0; i < lhs.size(); ++i) {
            char a = lhs[i], b = rhs[i];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            if (a != b) return false;
        }
        return true;
    }

    // lhs is the value, rhs the pattern. Match and NotEqual use IsEqual; Contain, StartsWith and
    // EndsWith compare exact characters. Unknown comparison values never match.
    static bool Matches(std::string_view lhs, std::string_view rhs, ComparisonType type) {
        switch (type) {
        case ComparisonType::Match:
            return IsEqual(lhs, rhs);
        case ComparisonType::Contain:
            return lhs.find(rhs) != std::string_view::npos;
        case ComparisonType::StartsWith:
            return lhs.starts_with(rhs);
        case ComparisonType::EndsWith:
            return lhs.ends_with(rhs);
        case ComparisonType::NotEqual:
            return !IsEqual(lhs, rhs);
        }
        return false;
    }
};

} // namespace Talvero
