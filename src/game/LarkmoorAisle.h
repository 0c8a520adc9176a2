#pragma once
#include <string>
#include <vector>

#include "game/Item.h"
#include "platform/Script.h"

namespace Larkmoor {

// The description of one shopping area, kept as an object template under "aisles/" (the aisle id
// is the file name): its name, how long its list gets, how many pieces of each item are needed,
// and its goods by category. The lobby's description lists aisles instead of goods.
class LarkmoorAisle : public Platform::Script {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    // The aisle's key in the shopping state; in the lobby also the prefix of its item names.
    std::string m_aisleName;
    bool m_isLobbyItem = false;
    // Bounds of the list length; 0 in either means the aisle has no list.
    int m_minTotalListItem = 0;
    int m_maxTotalListItem = 0;
    // Pieces of each listed item that must go into the cart.
    int m_totalEachItem = 0;
    std::vector<Items> m_items;
};

} // namespace Larkmoor
