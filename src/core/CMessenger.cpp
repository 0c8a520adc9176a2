/*
 * Keeps the observer list free of nulls and duplicates, so one RemoveObserver call is enough to
 * take an observer out.
 */
#include "core/CMessenger.h"

#include <algorithm>

namespace Talvero {

void CMessenger::AddObserver(IObserver<>* observer) {
    if (!observer || Contains(observer)) return;
    m_observers.push_back(observer);
}

bool CMessenger::RemoveObserver(IObserver<>* observer) {
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end()) return false;
    // Erasing moves later observers down one place and keeps their order.
    m_observers.erase(it);
    return true;
}

bool CMessenger::Contains(const IObserver<>* observer) const {
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

} // namespace Talvero
