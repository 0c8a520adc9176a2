#pragma once
#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "tween/ITween.h"

namespace Talvero {

// Tweens without repeats, iterated in insertion order. Small sets search their list; large ones
// (a chainer with thousands of tweens) keep a hash index beside it.
class TweenSet {
  public:
    using const_iterator = std::vector<ITween*>::const_iterator;

    // False for null and for a tween already in the set.
    bool Insert(ITween* tween) {
        if (!tween || Contains(tween)) return false;
        m_items.push_back(tween);
        if (!m_index.empty()) {
            m_index.insert(tween);
        } else if (m_items.size() > kIndexFrom) {
            m_index.reserve(m_items.size() * 2);
            m_index.insert(m_items.begin(), m_items.end());
        }
        return true;
    }
    bool Erase(ITween* tween) {
        auto it = std::find(m_items.begin(), m_items.end(), tween);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        m_index.erase(tween);
        return true;
    }
    bool Contains(ITween* tween) const {
        if (!m_index.empty()) return m_index.count(tween) != 0;
        return std::find(m_items.begin(), m_items.end(), tween) != m_items.end();
    }
    void Clear() {
        m_items.clear();
        m_index.clear();
    }

    std::size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    ITween* operator[](std::size_t i) const { return m_items[i]; }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

  private:
    static constexpr std::size_t kIndexFrom = 16;
    std::vector<ITween*> m_items;
    std::unordered_set<ITween*> m_index;
};

} // namespace Talvero
