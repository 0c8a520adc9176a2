#pragma once
#include <string_view>

namespace Talvero {

// The framework's string equality: same length and equal ignoring letter case (ASCII).
struct StringExt {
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
};

} // namespace Talvero
