#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Talvero {

// Numbers ids by the framework equality (equal ignoring ASCII letter case), so that event and
// sender ids compare as integers. An id is numbered the first time it is seen and keeps its number
// for the run; numbers start at 1. Only the first sight of an id allocates.
class CIdKeys {
  public:
    static uint32_t KeyOf(std::string_view id);
};

// A number cached beside an id string. Copies start empty, so a copied record whose id is then
// changed (rows made from a template, say) is numbered afresh; ids are editor data and are not
// changed once an event has been matched against them.
class IdKeyCache {
  public:
    IdKeyCache() = default;
    IdKeyCache(const IdKeyCache&) {}
    IdKeyCache& operator=(const IdKeyCache&) {
        m_key = 0;
        return *this;
    }

    // The id is only read the first time, so a match touches nothing but this number.
    uint32_t Get(const std::string& id) const {
        if (m_key != 0) [[likely]]
            return m_key;
        m_key = CIdKeys::KeyOf(id);
        return m_key;
    }

  private:
    mutable uint32_t m_key = 0;
};

} // namespace Talvero
