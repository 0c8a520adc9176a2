#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Talvero {

// One stored pair; every value is text, numbers included.
struct KVData {
    std::string k;
    std::string v;

    KVData() = default;
    explicit KVData(std::string key) : k(std::move(key)) {}
    KVData(std::string key, std::string value) : k(std::move(key)), v(std::move(value)) {}
    KVData(std::string key, const char* value) : k(std::move(key)), v(value ? value : "") {}
    KVData(std::string key, int value) : k(std::move(key)), v(std::to_string(value)) {}

    void Add(int value) { v = std::to_string(value); }
    void Add(std::string value) { v = std::move(value); }

    void Fields(Platform::FieldVisitor& visitor) {
        visitor.Field("k", k);
        visitor.Field("v", v);
    }
};

// The saved state of one object (or a named record): pairs in insertion order, where one key may
// occur several times. Keys and values compare with the framework equality (ignoring case).
class SaveObjectData {
  public:
    std::string id;
    std::vector<KVData> kv;

    SaveObjectData() = default;
    explicit SaveObjectData(std::string theId) : id(std::move(theId)) {}

    size_t Count() const { return kv.size(); }
    void Clear() { kv.clear(); }
    // Appends, even when the key is there already.
    void AddPair(KVData data) { kv.push_back(std::move(data)); }
    // Overwrites the value of the first pair with that key, or appends.
    void InsertPair(KVData data);
    // The first pair with that key; false and null when there is none.
    bool TryGetPair(std::string_view key, KVData*& pair);
    void RemovePair(std::string_view key);
    bool TryGetPairWithValue(std::string_view key, std::string_view value, KVData*& pair);
    bool RemovePairWithValue(std::string_view key, std::string_view value);
    // Appends unless a pair with that key and value is there.
    void AddPairWithValue(std::string_view key, std::string_view value);
    // The value of the first pair with that key; empty and false when there is none.
    bool TryGetString(std::string_view key, std::string& strVal) const;
    // -1 and false without a pair; 0 and false when the value is not a decimal integer.
    bool TryGetInt(std::string_view key, int& intVal) const;
    std::vector<std::string> GetStrings(std::string_view key) const;

    void Fields(Platform::FieldVisitor& visitor) {
        visitor.Field("id", id);
        visitor.Field("kv", kv);
    }

  private:
    const KVData* Find(std::string_view key) const;
};

// The fixed keys and record names of saved state.
struct SaveKeys {
    static constexpr std::string_view Record = "rec";
    static constexpr std::string_view ProcessedRecord = "processed_rec";
    static constexpr std::string_view Temp = "temporary";
    static constexpr std::string_view PosX = "x";
    static constexpr std::string_view PosY = "y";
    // Followed directly by the component id: "active3".
    static constexpr std::string_view IsActive = "active";
    static constexpr std::string_view Parent = "parent";
    static constexpr std::string_view ColliderArea = "collider_area";
    static constexpr std::string_view StickToOther = "stick_to_other";
    static constexpr std::string_view ArrayableKey = "array_key";
    static constexpr std::string_view ArrayableValue = "array_value";
    static constexpr std::string_view ArrayableSelectKey = "select_key";
    static constexpr std::string_view LastPlayedTween = "last_tween";
    static constexpr std::string_view PoolableRelease = "pool_release";
    static constexpr std::string_view TappableIndex = "tap_idx";
};

} // namespace Talvero
