/*
 * Holds the money arithmetic and event id parsing shared by the stations. GenerateMoney keeps one
 * count per listed value and takes pieces until the target is covered, while the other functions
 * convert between cents, text and event ids without keeping any state.
 */
#include "game/stations/Utils.h"

#include <charconv>
#include <cstdlib>

#include "platform/Log.h"

namespace Larkmoor {

namespace {

// The counted entry of a value, or null when it is not listed.
std::pair<int, int>* EntryOf(MoneyCounts& counts, int value) {
    // With a value listed twice, the first entry collects all its pieces.
    for (auto& entry : counts)
        if (entry.first == value) return &entry;
    return nullptr;
}

} // namespace

MoneyCounts Utils::GenerateMoney(const std::vector<int>* moneyValues, int valueTarget, int minValue,
                                 int& totalMoneyValue) {
    // Cleared first, so that each early return reports a total of 0.
    totalMoneyValue = 0;
    MoneyCounts counts;
    if (!moneyValues || moneyValues->empty()) return counts;
    counts.reserve(moneyValues->size());
    for (int value : *moneyValues)
        counts.emplace_back(value, 0);
    if (valueTarget <= 0) return counts;

    // Values that are not positive could never shorten the rest.
    int smallest = 0;
    for (int value : *moneyValues)
        if (value > 0 && (smallest == 0 || value < smallest)) smallest = value;
    if (smallest == 0) {
        Platform::Log::Error("money values have no positive value, no money for " +
                             IntToCurrency(valueTarget));
        return counts;
    }

    long long rest = valueTarget;
    long long total = 0;
    while (rest > 0) {
        int found = 0;
        for (int value : *moneyValues) {
            if (value > 0 && value <= rest) {
                found = value;
                break;
            }
        }
        // Values 500 and 200 with a rest of 100: neither fits, so one more 200 is taken, the rest
        // becomes -100 and the loop ends.
        bool covering = found == 0;
        if (covering) {
            Platform::Log::Warning("no money value fits the rest of " +
                                   IntToCurrency(static_cast<int>(rest)) + ", one more " +
                                   IntToCurrency(smallest) + " covers it");
            found = smallest;
        }
        // The raised value may exceed the rest; that is how notes come to overpay.
        int piece = found < minValue ? minValue : found;
        std::pair<int, int>* entry = EntryOf(counts, piece);
        if (!entry) {
            Platform::Log::Error("money value " + IntToCurrency(piece) + " is not listed, " +
                                 IntToCurrency(found) + " is used instead");
            piece = found;
            // This lookup succeeds, because found was taken from the same list as the entries.
            entry = EntryOf(counts, piece);
        }
        // A piece that is not raised fits the rest: take as many as fit at once.
        long long n = (covering || piece != found) ? 1 : rest / piece;
        entry->second += static_cast<int>(n);
        total += n * piece;
        // Each pass takes at least one piece of positive value, so the rest keeps falling and the
        // loop ends.
        rest -= n * piece;
    }
    totalMoneyValue = static_cast<int>(total);
    return counts;
}

std::string Utils::IntToCurrency(int number) {
    // Widened before the sign is turned, since the smallest int has no positive counterpart in
    // int.
    long long n = number;
    bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    // Padding to three digits secures one before the point: 5 becomes "005" and then "0.05".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return negative ? "-" + digits : digits;
}

bool Utils::TryParseInt(std::string_view text, int& value) {
    value = 0;
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping before the end means trailing characters, as in "12a". A leading minus is accepted,
    // a plus or a space is not.
    if (ec != std::errc() || ptr != end) {
        // The parser has already written 12 for "12a", so the value is cleared again.
        value = 0;
        return false;
    }
    return true;
}

std::string_view Utils::Payload(std::string_view eventId, size_t prefixLength) {
    // The length test is needed because substr throws when the start lies past the end. Whether
    // the id really begins with the prefix is left to the caller.
    return prefixLength <= eventId.size() ? eventId.substr(prefixLength) : std::string_view();
}

} // namespace Larkmoor
