#include "pretend/SaveObjectData.h"

#include <charconv>

#include "util/StringExt.h"

namespace Talvero {

namespace {
// A decimal integer with optional blanks around it and an optional sign.
bool ParseInt(std::string_view text, int& out) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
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
} // namespace

const KVData* SaveObjectData::Find(std::string_view key) const {
    for (const KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) return &p;
    return nullptr;
}

void SaveObjectData::InsertPair(KVData data) {
    for (KVData& p : kv) {
        if (StringExt::IsEqual(p.k, data.k)) {
            p.v = std::move(data.v);
            return;
        }
    }
    kv.push_back(std::move(data));
}

bool SaveObjectData::TryGetPair(std::string_view key, KVData*& pair) {
    pair = const_cast<KVData*>(Find(key));
    return pair != nullptr;
}

void SaveObjectData::RemovePair(std::string_view key) {
    for (auto it = kv.begin(); it != kv.end(); ++it) {
        if (StringExt::IsEqual(it->k, key)) {
            kv.erase(it);
            return;
        }
    }
}

bool SaveObjectData::TryGetPairWithValue(std::string_view key, std::string_view value, KVData*& pair) {
    pair = nullptr;
    for (KVData& p : kv) {
        if (StringExt::IsEqual(p.k, key) && StringExt::IsEqual(p.v, value)) {
            pair = &p;
            return true;
        }
    }
    return false;
}

bool SaveObjectData::RemovePairWithValue(std::string_view key, std::string_view value) {
    for (auto it = kv.begin(); it != kv.end(); ++it) {
        if (StringExt::IsEqual(it->k, key) && StringExt::IsEqual(it->v, value)) {
            kv.erase(it);
            return true;
        }
    }
    return false;
}

void SaveObjectData::AddPairWithValue(std::string_view key, std::string_view value) {
    KVData* existing = nullptr;
    if (TryGetPairWithValue(key, value, existing)) return;
    kv.emplace_back(std::string(key), std::string(value));
}

bool SaveObjectData::TryGetString(std::string_view key, std::string& strVal) const {
    const KVData* p = Find(key);
    strVal = p ? p->v : std::string();
    return p != nullptr;
}

bool SaveObjectData::TryGetInt(std::string_view key, int& intVal) const {
    intVal = -1;
    const KVData* p = Find(key);
    if (!p) return false;
    intVal = 0;
    return ParseInt(p->v, intVal);
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    for (const KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) out.push_back(p.v);
    return out;
}

} // namespace Talvero
