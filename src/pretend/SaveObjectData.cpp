/*
 * Implements a small text store on a vector of pairs, searched from the front. Since a key may
 * repeat, the plain key methods act on the first match, while the WithValue methods compare key
 * and value together and so can treat several pairs under one key as a set.
 */
#include "pretend/SaveObjectData.h"

#include "util/StringExt.h"

namespace Talvero {

const KVData* SaveObjectData::Find(std::string_view key) const {
    for (const KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) return &p;
    return nullptr;
}

void SaveObjectData::InsertPair(KVData data) {
    for (KVData& p : kv) {
        if (StringExt::IsEqual(p.k, data.k)) {
            // Only the value changes; the pair keeps its place and the spelling of its key.
            p.v = std::move(data.v);
            return;
        }
    }
    kv.push_back(std::move(data));
}

bool SaveObjectData::TryGetPair(std::string_view key, KVData*& pair) {
    // The cast is valid because this method is not const, so the pairs are modifiable. The pointer
    // lasts only until the list changes.
    pair = const_cast<KVData*>(Find(key));
    return pair != nullptr;
}

void SaveObjectData::RemovePair(std::string_view key) {
    for (auto it = kv.begin(); it != kv.end(); ++it) {
        if (StringExt::IsEqual(it->k, key)) {
            // Erasing invalidates the iterator, so the method returns at once; further pairs with
            // the key remain.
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
    // The two defaults tell the failures apart: -1 for no pair, 0 for a value such as "abc".
    intVal = -1;
    const KVData* p = Find(key);
    if (!p) return false;
    intVal = 0;
    return StringExt::ParseInt(p->v, intVal);
}

std::vector<std::string> SaveObjectData::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    // Collects every value under the key in insertion order, or an empty list.
    for (const KVData& p : kv)
        if (StringExt::IsEqual(p.k, key)) out.push_back(p.v);
    return out;
}

} // namespace Talvero
