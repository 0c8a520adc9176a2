#pragma once
#include <cstdint>
#include <vector>

#include "pretend/EventScope.h"
#include "pretend/ReceiverCollector.h"

namespace Talvero {

class BaseReceiverEv;
class BaseSenderEv;
class IActiveComponent;
class PtdComponentActive;
class PtdObject;

// Who a broadcast is offered to. Every active component of the scene's objects has a position in
// delivery order (objects in registration order, each object's active components in their
// order). For every event id, by its number, the index keeps one list in delivery order of what
// a broadcast reads to decide whether to ask a component: for each receiver that matches the id
// exactly, its scope and how it tests the sender, beside the component and its object; and the
// components that are asked every event. Those are the components with a receiver that compares
// event ids by their characters (contain, starts or ends with, not equal), components that hear
// every event, and active components that are not PtdComponentActive (whose reactions the index
// cannot see). A component is asked exactly when one of its receivers can match, in the order a
// walk over every object would ask it, and the decision reads neither the component nor its
// receivers.
//
// The index is built again when the set of receivers changed (see ReceiverGeneration), also in
// the middle of a broadcast: the broadcast then goes on after the last component it asked.
class PtdEventListeners {
  public:
    // Offers ev to the components of these objects that can hear it; senderOwner decides each
    // object's scope. The objects outlive the index.
    void Offer(const std::vector<PtdObject*>& objects, PtdObject* senderOwner, const BaseSenderEv& ev);

    void Build(const std::vector<PtdObject*>& objects);
    // Never built, or a receiver changed since.
    bool IsStale() const { return !m_built || m_generation != ReceiverGeneration::Current(); }

    // For tests: the components asked every event, and those listed by an exact receiver of the
    // event number key.
    size_t GeneralCount() const { return m_generalCount; }
    size_t ExactCount(uint32_t key) const;

  private:
    // How a listed receiver tests the sender once the event id matched.
    enum class SenderTest : uint8_t {
        // Asked whatever the scope and sender: the component decides.
        Always,
        // The same, through IActiveComponent: the component is no PtdComponentActive.
        AlwaysForeign,
        // The scope decides: Internal, an empty character pattern, or characters the component
        // compares itself.
        AnySender,
        SenderIs,
        SenderIsNot,
    };
    // What a broadcast reads of one receiver (or one component asked every event): two to a
    // cache line.
    struct Entry {
        // A PtdComponentActive, or an IActiveComponent when AlwaysForeign.
        void* component;
        PtdObject* object;
        uint32_t position;
        uint32_t senderKey;
        // The receiver's EventScope.
        uint8_t scope;
        SenderTest test;
        // An activator of the component waits for this id, or the index cannot tell.
        bool activatorWaits;
    };
    static_assert(sizeof(Entry) <= 32);
    struct KeyedEntry {
        uint32_t key;
        Entry entry;
    };
    struct Span {
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    static Entry ReceiverEntry(const BaseReceiverEv& r);
    Span SpanOf(uint32_t key) const {
        return key < m_spans.size() ? m_spans[key] : Span{0, static_cast<uint32_t>(m_generalCount)};
    }
    // The first entry of key's list after the component at position.
    uint32_t After(uint32_t key, uint32_t position) const;

    // The general list first, then each event number's list; a number without exact receivers
    // has the general list.
    std::vector<Entry> m_entries;
    std::vector<Span> m_spans;
    size_t m_generalCount = 0;
    std::vector<KeyedEntry> m_scratch;
    std::vector<KeyedEntry> m_sorted;
    std::vector<uint32_t> m_keyStarts;
    ReceiverCollector m_collector;
    uint64_t m_generation = 0;
    uint64_t m_builds = 0;
    bool m_built = false;
};

} // namespace Talvero
