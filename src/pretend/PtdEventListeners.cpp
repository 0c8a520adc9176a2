#include "pretend/PtdEventListeners.h"

#include <algorithm>
#include <limits>

#include "pretend/BaseSenderEv.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdObject.h"

namespace Talvero {

namespace {

bool IsScope(EventScope scope) {
    return scope == EventScope::Internal || scope == EventScope::Global || scope == EventScope::Sibling;
}

} // namespace

PtdEventListeners::Entry PtdEventListeners::ReceiverEntry(const BaseReceiverEv& r) {
    Entry e{};
    e.scope = static_cast<uint8_t>(r.m_type);
    e.test = SenderTest::AnySender;
    // Within one object only the event id counts.
    if (r.m_type != EventScope::Internal) {
        if (r.m_compareSenderType == ComparisonType::Match) e.test = SenderTest::SenderIs;
        if (r.m_compareSenderType == ComparisonType::NotEqual) e.test = SenderTest::SenderIsNot;
    }
    if (e.test != SenderTest::AnySender) e.senderKey = r.SenderKey();
    return e;
}

void PtdEventListeners::Build(const std::vector<PtdObject*>& objects) {
    m_entries.clear();
    m_spans.clear();
    m_scratch.clear();
    uint32_t position = 0;
    for (PtdObject* obj : objects) {
        for (IActiveComponent* comp : obj->ActiveComponents()) {
            auto* active = dynamic_cast<PtdComponentActive*>(comp);
            bool general = !active || active->HearsEveryEvent();
            const size_t firstKeyed = m_scratch.size();
            if (!general) {
                const ActivatorEv* activators = active->m_activateEvs.data();
                const ActivatorEv* activatorsEnd = activators + active->m_activateEvs.size();
                size_t activatorsSeen = 0;
                for (const BaseReceiverEv* r : m_collector.Collect(*active)) {
                    if (r->m_compareEvType != ComparisonType::Match) {
                        general = true;
                        break;
                    }
                    const bool isActivator = std::any_of(activators, activatorsEnd,
                                                         [r](const ActivatorEv& a) { return &a == r; });
                    activatorsSeen += isActivator ? 1 : 0;
                    // A receiver of no scope never matches.
                    if (!IsScope(r->m_type)) continue;
                    Entry e = ReceiverEntry(*r);
                    e.activatorWaits = isActivator;
                    m_scratch.push_back({r->EventKey(), e});
                }
                // Activators the fields do not show: the component asks them itself.
                if (activatorsSeen != active->m_activateEvs.size())
                    for (size_t i = firstKeyed; i < m_scratch.size(); ++i)
                        m_scratch[i].entry.activatorWaits = true;
            }
            Entry self{};
            self.component = active ? static_cast<void*>(active) : static_cast<void*>(comp);
            self.object = obj;
            self.position = position++;
            if (general) {
                m_scratch.resize(firstKeyed);
                self.test = active ? SenderTest::Always : SenderTest::AlwaysForeign;
                m_entries.push_back(self);
                continue;
            }
            for (size_t i = firstKeyed; i < m_scratch.size(); ++i) {
                Entry& e = m_scratch[i].entry;
                e.component = self.component;
                e.object = self.object;
                e.position = self.position;
            }
        }
    }
    m_generalCount = m_entries.size();

    // By number, then position; receivers of one component side by side that test the same are
    // listed once.
    auto order = [](const KeyedEntry& a, const KeyedEntry& b) {
        return a.key != b.key ? a.key < b.key : a.entry.position < b.entry.position;
    };
    auto same = [](const KeyedEntry& a, const KeyedEntry& b) {
        return a.key == b.key && a.entry.position == b.entry.position && a.entry.scope == b.entry.scope &&
               a.entry.test == b.entry.test && a.entry.senderKey == b.entry.senderKey;
    };
    // Counted out by number; within one, the positions stay in delivery order.
    uint32_t maxKey = 0;
    for (const KeyedEntry& k : m_scratch)
        maxKey = std::max(maxKey, k.key);
    m_keyStarts.assign(m_scratch.empty() ? 0 : static_cast<size_t>(maxKey) + 2, 0);
    for (const KeyedEntry& k : m_scratch)
        ++m_keyStarts[k.key + 1];
    for (size_t k = 1; k < m_keyStarts.size(); ++k)
        m_keyStarts[k] += m_keyStarts[k - 1];
    m_sorted.resize(m_scratch.size());
    for (const KeyedEntry& k : m_scratch)
        m_sorted[m_keyStarts[k.key]++] = k;
    m_scratch.swap(m_sorted);
    // Every entry of a component under a number tells whether one of its activators waits for it.
    for (size_t i = 0, j = 0; i < m_scratch.size(); i = j) {
        bool activatorWaits = false;
        for (j = i; j < m_scratch.size() && !order(m_scratch[i], m_scratch[j]); ++j)
            activatorWaits = activatorWaits || m_scratch[j].entry.activatorWaits;
        for (size_t k = i; k < j; ++k)
            m_scratch[k].entry.activatorWaits = activatorWaits;
    }
    m_scratch.erase(std::unique(m_scratch.begin(), m_scratch.end(), same), m_scratch.end());

    size_t keys = 0;
    for (size_t i = 0; i < m_scratch.size(); ++i)
        if (i == 0 || m_scratch[i].key != m_scratch[i - 1].key) ++keys;
    m_entries.reserve(m_generalCount * (keys + 1) + m_scratch.size());
    m_spans.assign(m_scratch.empty() ? 0 : static_cast<size_t>(maxKey) + 1,
                   Span{0, static_cast<uint32_t>(m_generalCount)});
    // Each number's exact receivers merged with the general list in delivery order.
    for (size_t i = 0; i < m_scratch.size();) {
        const uint32_t key = m_scratch[i].key;
        Span& span = m_spans[key];
        span.begin = static_cast<uint32_t>(m_entries.size());
        size_t g = 0;
        for (; i < m_scratch.size() && m_scratch[i].key == key; ++i) {
            for (; g < m_generalCount && m_entries[g].position < m_scratch[i].entry.position; ++g)
                m_entries.push_back(m_entries[g]);
            m_entries.push_back(m_scratch[i].entry);
        }
        for (; g < m_generalCount; ++g)
            m_entries.push_back(m_entries[g]);
        span.end = static_cast<uint32_t>(m_entries.size());
    }

    m_generation = ReceiverGeneration::Current();
    m_built = true;
    ++m_builds;
}

size_t PtdEventListeners::ExactCount(uint32_t key) const {
    if (key >= m_spans.size()) return 0;
    size_t count = 0;
    uint32_t last = std::numeric_limits<uint32_t>::max();
    for (uint32_t i = m_spans[key].begin; i < m_spans[key].end; ++i) {
        const Entry& e = m_entries[i];
        if (e.test == SenderTest::Always || e.test == SenderTest::AlwaysForeign || e.position == last) continue;
        last = e.position;
        ++count;
    }
    return count;
}

uint32_t PtdEventListeners::After(uint32_t key, uint32_t position) const {
    const Span span = SpanOf(key);
    const auto first = m_entries.begin() + span.begin;
    const auto last = m_entries.begin() + span.end;
    return static_cast<uint32_t>(
        std::upper_bound(first, last, position, [](uint32_t p, const Entry& e) { return p < e.position; }) -
        m_entries.begin());
}

void PtdEventListeners::Offer(const std::vector<PtdObject*>& objects, PtdObject* senderOwner,
                              const BaseSenderEv& ev) {
    if (IsStale()) Build(objects);
    const uint32_t key = ev.EventKey();
    Span span = SpanOf(key);
    uint64_t builds = m_builds;
    PtdObject* scoped = nullptr;
    EventScope scope = EventScope::Global;
    // Numbered only when a receiver compares the sender exactly.
    uint32_t senderKey = 0;
    uint32_t asked = std::numeric_limits<uint32_t>::max();
    uint32_t i = span.begin;
    while (i < span.end) {
        // A walk over many objects mostly waits for memory: ask for the first lines of the
        // component a few places on, where its reaction starts reading, and for its object's scope.
        if (constexpr uint32_t kAhead = 8; i + kAhead < span.end) {
            const Entry& next = m_entries[i + kAhead];
            const auto* component = static_cast<const char*>(next.component);
            __builtin_prefetch(component);
            __builtin_prefetch(component + 64);
            __builtin_prefetch(component + 128);
            __builtin_prefetch(next.object->ScopeMemory());
        }
        const Entry& e = m_entries[i++];
        // Already asked through another of its receivers.
        if (e.position == asked) continue;
        PtdObject* obj = e.object;
        // Once per object, before the first of its components is asked.
        if (obj != scoped) {
            scoped = obj;
            scope = obj->ScopeOf(senderOwner);
        }
        if (e.test >= SenderTest::AnySender) {
            if (e.scope != static_cast<uint8_t>(scope)) continue;
            if (e.test != SenderTest::AnySender) {
                if (senderKey == 0) senderKey = ev.SenderKey();
                if ((senderKey == e.senderKey) != (e.test == SenderTest::SenderIs)) continue;
            }
        }
        asked = e.position;
        if (e.test == SenderTest::AlwaysForeign) {
            obj->OfferEvent(*static_cast<IActiveComponent*>(e.component), ev, scope);
        } else {
            // Objects are destroyed after the frame, never inside a reaction.
            auto* active = static_cast<PtdComponentActive*>(e.component);
            active->m_activatorMayMatch = e.test == SenderTest::Always || e.activatorWaits;
            obj->OfferEvent(*active, ev, scope);
            active->m_activatorMayMatch = true;
        }
        // A receiver made, copied or destroyed by the reaction, here or in a nested broadcast:
        // go on after this component in the index as it is now.
        if (IsStale()) Build(objects);
        if (builds != m_builds) {
            builds = m_builds;
            span = SpanOf(key);
            i = After(key, asked);
        }
    }
}

} // namespace Talvero
