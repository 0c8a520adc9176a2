#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "pretend/ReceiverCollector.h"

namespace Talvero {

class BaseSenderEv;
class IActiveComponent;
class PtdComponentActive;
class PtdObject;

// Who a broadcast is offered to. Every active component of the scene's objects has a position in
// delivery order (objects in registration order, each object's active components in their
// order). For every event id, by its number, the index keeps the positions of the components
// with a receiver that matches that id exactly. Components with a receiver that compares event
// ids by their characters (contain, starts or ends with, not equal), components that hear every
// event, and active components that are not PtdComponentActive (whose reactions the index cannot
// see) are on a general list. A
// broadcast offers the event to the union of its id's list and the general list in delivery
// order, so a component is asked exactly when one of its receivers can match, in the order a
// walk over every object would ask it.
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

    // For tests: the components on the general list, and the positions listed under one event
    // number.
    size_t GeneralCount() const { return m_general.size(); }
    std::span<const uint32_t> ForEvent(uint32_t key) const;

  private:
    struct Listener {
        IActiveComponent* component;
        // The same component when it is one, called through its own class.
        PtdComponentActive* active;
        PtdObject* object;
    };
    struct KeyedPosition {
        uint32_t key;
        uint32_t position;
        auto operator<=>(const KeyedPosition&) const = default;
    };

    std::vector<Listener> m_listeners;
    std::vector<uint32_t> m_general;
    // The positions of event number k are m_positions[m_starts[k] .. m_starts[k + 1]).
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_positions;
    std::vector<KeyedPosition> m_scratch;
    ReceiverCollector m_collector;
    uint64_t m_generation = 0;
    uint64_t m_builds = 0;
    bool m_built = false;
};

} // namespace Talvero
