#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/StringExt.h"

namespace Larkmoor {

// A small dictionary keyed by names (framework equality, ignoring case) that keeps insertion
// order. Values stay at their address until their own key is removed or the map is cleared.
template <class T> class LarkmoorKeyedMap {
  public:
    T* Find(std::string_view key) {
        for (auto& e : m_entries)
            if (Talvero::StringExt::IsEqual(e->first, key)) return &e->second;
        return nullptr;
    }
    const T* Find(std::string_view key) const {
        for (const auto& e : m_entries)
            if (Talvero::StringExt::IsEqual(e->first, key)) return &e->second;
        return nullptr;
    }
    // The value of key, added default-constructed when missing.
    T& GetOrAdd(std::string_view key) {
        if (T* found = Find(key)) return *found;
        m_entries.push_back(std::make_unique<Entry>(std::string(key), T{}));
        return m_entries.back()->second;
    }
    bool Remove(std::string_view key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (Talvero::StringExt::IsEqual((*it)->first, key)) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { m_entries.clear(); }
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // Insertion-ordered walk over (key, value).
    template <class F> void ForEach(F&& f) const {
        for (const auto& e : m_entries)
            f(e->first, e->second);
    }

  private:
    using Entry = std::pair<std::string, T>;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace Larkmoor
