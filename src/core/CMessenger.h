#pragma once
#include <cstddef>
#include <vector>

#include "core/IObserver.h"

namespace Talvero {

// A list of observers that receive typed broadcasts, in the order they were added.
class CMessenger {
  public:
    // Adds the observer unless it is already there.
    void AddObserver(IObserver<>* observer);
    // True when the observer was there.
    bool RemoveObserver(IObserver<>* observer);
    void Clear() { m_observers.clear(); }
    bool Contains(const IObserver<>* observer) const;
    std::size_t Count() const { return m_observers.size(); }

    // Every observer that implements IObserver<T> receives the message; the others are skipped.
    template <class T> void BroadcastMessage(const T& msg) {
        for (std::size_t i = 0; i < m_observers.size(); ++i)
            if (auto* o = dynamic_cast<IObserver<T>*>(m_observers[i])) o->ReceiveMessage(msg);
    }

  private:
    std::vector<IObserver<>*> m_observers;
};

} // namespace Talvero
