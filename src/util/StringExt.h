#pragma once
#include <charconv>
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

    // A decimal integer with optional blanks (space, tab, line breaks) around it and an optional
    // sign, the way numbers stand in event ids, object names and saved values. out is written
    // only when the whole text is such a number.
    static bool ParseInt(std::string_view text, int& out) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (!text.empty() && blank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && blank(text.back()))
            text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') return false;
        }
        if (text.empty()) return false;
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        out = value;
        return true;
    }
};

} // namespace Talvero
