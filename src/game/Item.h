#pragma once
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Platform {
class Sprite;
}

namespace Larkmoor {

// One good of an aisle (or, in the lobby, one aisle): its name and picture.
struct Item {
    std::string name;
    Platform::Sprite* sprite = nullptr;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("sprite", sprite);
    }

    // Exact name and the same picture: the shop finds a listed item by its exact name and then
    // removes that very item, so a look-alike in another letter case must stay.
    friend bool operator==(const Item& a, const Item& b) { return a.name == b.name && a.sprite == b.sprite; }
};

// The goods of one category of an aisle.
struct Items {
    std::string category;
    std::vector<Item> item;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("category", category);
        v.Field("item", item);
    }
};

} // namespace Larkmoor
