#pragma once
#include <algorithm>
#include <vector>

namespace Talvero {

// An ordered list of components, optionally refusing the same instance twice.
template <class T> class CComponentable {
  public:
    explicit CComponentable(bool allowDuplicate = false) : m_allowDuplicate(allowDuplicate) {}

    const std::vector<T*>& Components() const { return m_components; }

    // False, and nothing changes, for an instance already there when duplicates are refused.
    bool AddComponent(T* comp) {
        if (!m_allowDuplicate &&
            std::find(m_components.begin(), m_components.end(), comp) != m_components.end())
            return false;
        m_components.push_back(comp);
        return true;
    }
    // The first element that is a U, or null.
    template <class U> U* GetComponent() const {
        for (T* c : m_components)
            if (auto* u = dynamic_cast<U*>(c)) return u;
        return nullptr;
    }
    // Every element that is a U, once each, in list order.
    template <class U> std::vector<U*> GetComponents() const {
        std::vector<U*> out;
        for (T* c : m_components)
            if (auto* u = dynamic_cast<U*>(c); u && std::find(out.begin(), out.end(), u) == out.end())
                out.push_back(u);
        return out;
    }

  private:
    std::vector<T*> m_components;
    bool m_allowDuplicate;
};

} // namespace Talvero
