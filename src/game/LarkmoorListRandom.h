#pragma once
#include "platform/Random.h"

namespace Larkmoor {

class LarkmoorAisle;
class LarkmoorPersister;

// Generates an aisle's random shopping list into the shopping state; construction does the work.
// Its list is longer as the saved progress grows. An aisle lists at most one item per category;
// the lobby lists aisles from its first category.
class LarkmoorListRandom {
  public:
    LarkmoorListRandom(LarkmoorAisle* aisleData, LarkmoorPersister* persister, bool resetPrevData);

    // The list length for the aisle and the saved progress; min stands in when there is no range.
    int GetTotalItemInList(int min) const;

  private:
    void GenerateAisleList();
    void GenerateLobbyList();

    Platform::Random m_random;
    LarkmoorAisle* m_aisleData;
    LarkmoorPersister* m_persister;
};

} // namespace Larkmoor
