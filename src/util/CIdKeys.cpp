/*
 * Hands out integers for id strings from one table shared by the whole program, adding an id with
 * the next number when it is new.
 */
#include "util/CIdKeys.h"

#include <string>
#include <unordered_map>

namespace Talvero {

namespace {

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct FoldedHash {
    using is_transparent = void;
    // Has to fold case just as FoldedEqual does, or "Menu" and "menu" could hash apart and get two
    // keys.
    size_t operator()(std::string_view s) const {
        uint64_t h = 1469598103934665603ull; // FNV-1a over the folded bytes
        for (char c : s) {
            h ^= static_cast<unsigned char>(Fold(c));
            h *= 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (Fold(a[i]) != Fold(b[i])) return false;
        return true;
    }
};

std::unordered_map<std::string, uint32_t, FoldedHash, FoldedEqual>& Table() {
    static std::unordered_map<std::string, uint32_t, FoldedHash, FoldedEqual> table;
    return table;
}

} // namespace

uint32_t CIdKeys::KeyOf(std::string_view id) {
    auto& table = Table();
    auto it = table.find(id);
    if (it != table.end()) return it->second;
    // The first id gets 1, which leaves 0 free as IdKeyCache's mark for an unread id. Nothing is
    // erased, so the growing size never repeats a number.
    uint32_t key = static_cast<uint32_t>(table.size()) + 1;
    table.emplace(std::string(id), key);
    return key;
}

} // namespace Talvero
