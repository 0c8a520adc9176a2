#pragma once

namespace Talvero {

// Where a receiving object stands relative to the sender's object (stored as a number).
enum class EventScope {
    // the sender's own object
    Internal = 0,
    // any other object that is not a sibling
    Global = 1,
    // related to the sender's object as PtdObject::IsSibling tells
    Sibling = 2,
};

} // namespace Talvero
