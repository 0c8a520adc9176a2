#pragma once
#include <cstdint>

namespace Talvero {

// A count of the changes to the set of receivers in existence: every receiver made, copied into
// or destroyed moves it on. A listener index built at one count is out of date at any other.
class ReceiverGeneration {
  public:
    static uint64_t Current() { return s_count; }
    static void Changed() { ++s_count; }

    // A member that moves the count on with each of its owner's lifetime events.
    class Tick {
      public:
        Tick() { Changed(); }
        Tick(const Tick&) { Changed(); }
        Tick& operator=(const Tick&) {
            Changed();
            return *this;
        }
        ~Tick() { Changed(); }
    };

  private:
    static inline uint64_t s_count = 0;
};

} // namespace Talvero
