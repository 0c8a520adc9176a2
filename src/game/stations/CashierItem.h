#pragma once
#include "platform/Math.h"

namespace Platform {
class UiRect;
}

namespace Larkmoor {

// A good on the cashier's belt: unplaced, placed (riding), scanned (stopped at the scanner),
// done (past the end of the belt).
struct CashierItem {
    Platform::UiRect* cartItem = nullptr;
    // Its place in the cart, which a waiting good takes when this one goes onto the belt.
    Platform::Vec2 home;
    bool isScanned = false;
    bool isPlaced = false;
    bool isDone = false;

    explicit CashierItem(Platform::UiRect* item) : cartItem(item) {}
};

} // namespace Larkmoor
