#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Larkmoor {

// One good put in the cart: its kind (matched against the cart's prototypes) and the names of
// the pictures it is made of, in the order they were added.
struct CartItemData {
    std::string m_type;
    std::vector<std::string> m_imagesName;

    void AddImage(std::string_view imageName) { m_imagesName.emplace_back(imageName); }

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_type", m_type);
        v.Field("m_imagesName", m_imagesName);
    }
};

// The goods saved from one aisle.
struct FinishedAisle {
    std::vector<CartItemData> m_items;
    std::string m_aisleName;
    // The goods count for the shopping list only and are not shown in the cart (the lobby's).
    bool m_listOnlyItem = false;
    int m_state = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_items", m_items);
        v.Field("m_aisleName", m_aisleName);
        v.Field("m_listOnlyItem", m_listOnlyItem);
        v.Field("m_state", m_state);
    }
};

} // namespace Larkmoor
