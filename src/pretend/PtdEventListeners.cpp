#include "pretend/PtdEventListeners.h"

#include <algorithm>

#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdObject.h"

namespace Talvero {

void PtdEventListeners::Build(const std::vector<PtdObject*>& objects) {
    m_listeners.clear();
    m_general.clear();
    m_scratch.clear();
    for (PtdObject* obj : objects) {
        for (IActiveComponent* comp : obj->ActiveComponents()) {
            const auto position = static_cast<uint32_t>(m_listeners.size());
            auto* active = dynamic_cast<PtdComponentActive*>(comp);
            m_listeners.push_back({comp, active, obj});
            bool general = !active || active->HearsEveryEvent();
            if (!general) {
                for (const BaseReceiverEv* r : m_collector.Collect(*active)) {
                    if (r->m_compareEvType == ComparisonType::Match)
                        m_scratch.push_back({r->EventKey(), position});
                    else
                        general = true;
                }
            }
            if (general) m_general.push_back(position);
        }
    }
    // Sorted by number, then position; a component with two receivers of one id is listed once.
    std::sort(m_scratch.begin(), m_scratch.end());
    m_scratch.erase(std::unique(m_scratch.begin(), m_scratch.end()), m_scratch.end());
    const uint32_t maxKey = m_scratch.empty() ? 0 : m_scratch.back().key;
    m_starts.assign(static_cast<size_t>(maxKey) + 2, 0);
    for (const KeyedPosition& kp : m_scratch)
        ++m_starts[kp.key + 1];
    for (size_t k = 1; k < m_starts.size(); ++k)
        m_starts[k] += m_starts[k - 1];
    m_positions.resize(m_scratch.size());
    for (size_t i = 0; i < m_scratch.size(); ++i)
        m_positions[i] = m_scratch[i].position;

    m_generation = ReceiverGeneration::Current();
    m_built = true;
    ++m_builds;
}

std::span<const uint32_t> PtdEventListeners::ForEvent(uint32_t key) const {
    if (static_cast<size_t>(key) + 1 >= m_starts.size()) return {};
    return std::span<const uint32_t>(m_positions).subspan(m_starts[key], m_starts[key + 1] - m_starts[key]);
}

void PtdEventListeners::Offer(const std::vector<PtdObject*>& objects, PtdObject* senderOwner,
                              const BaseSenderEv& ev) {
    if (IsStale()) Build(objects);
    const uint32_t key = ev.EventKey();
    std::span<const uint32_t> keyed = ForEvent(key);
    std::span<const uint32_t> general = m_general;
    size_t k = 0, g = 0;
    uint64_t builds = m_builds;
    PtdObject* scoped = nullptr;
    EventScope scope = EventScope::Global;
    while (k < keyed.size() || g < general.size()) {
        uint32_t position;
        if (g == general.size() || (k < keyed.size() && keyed[k] < general[g])) {
            position = keyed[k++];
        } else {
            position = general[g++];
            if (k < keyed.size() && keyed[k] == position) ++k;
        }
        // A walk over many objects mostly waits for components to come from memory: ask for
        // the first lines of the one a few places on, where its reaction starts reading.
        if (constexpr size_t kAhead = 8; k + kAhead < keyed.size()) {
            if (const auto* next = reinterpret_cast<const char*>(m_listeners[keyed[k + kAhead]].active)) {
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
                __builtin_prefetch(next + 128);
            }
        }
        const Listener& listener = m_listeners[position];
        PtdObject* obj = listener.object;
        // Once per object, before the first of its components is asked.
        if (obj != scoped) {
            scoped = obj;
            scope = obj->ScopeOf(senderOwner);
        }
        if (listener.active)
            obj->OfferEvent(*listener.active, ev, scope);
        else
            obj->OfferEvent(*listener.component, ev, scope);
        // A receiver made, copied or destroyed by the reaction, here or in a nested broadcast:
        // go on from the next position of the index as it is now.
        if (IsStale()) Build(objects);
        if (builds != m_builds) {
            builds = m_builds;
            keyed = ForEvent(key);
            general = m_general;
            k = static_cast<size_t>(std::upper_bound(keyed.begin(), keyed.end(), position) - keyed.begin());
            g = static_cast<size_t>(std::upper_bound(general.begin(), general.end(), position) - general.begin());
        }
    }
}

} // namespace Talvero
