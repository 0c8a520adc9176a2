#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Larkmoor {

// Pieces of money by value, in the order of the value list they were made from.
using MoneyCounts = std::vector<std::pair<int, int>>;

struct Utils {
    // A greedy split of valueTarget cents into the listed values (largest first), scanning from
    // the start for the first value that fits the rest. A piece below minValue is taken as a
    // minValue piece, so with minValue 1000 the result is notes that may exceed the target.
    // When no value fits the rest, one more piece of the smallest value (raised likewise) covers
    // it and the split ends there: the result always covers the target. Every listed value has an
    // entry, 0 when unused; null or empty lists give no entries.
    static MoneyCounts GenerateMoney(const std::vector<int>* moneyValues, int valueTarget, int minValue,
                                     int& totalMoneyValue);
    // Cents as "12.34": at least one digit before the point, no sign for positive amounts, no
    // grouping.
    static std::string IntToCurrency(int number);
    // A whole decimal number with nothing else around it.
    static bool TryParseInt(std::string_view text, int& value);
    // The event id without its first prefixLength characters (empty when it is shorter).
    static std::string_view Payload(std::string_view eventId, size_t prefixLength);
};

} // namespace Larkmoor
