/*
 * Checks the money helpers without starting the app: writing cents as text, splitting an amount
 * into notes and coins, and reading whole numbers. Most checks run over tables, with the case's
 * name or input added to a failure. The split is also tried on each amount from 1 to 999, where
 * counts and total have to agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "game/stations/MoneyGenerator.h"
#include "game/stations/Utils.h"
#include "platform/Log.h"

using namespace Larkmoor;

namespace {

TEST(IntToCurrency, CentsWithTwoDecimalsAndNoSignOrGrouping) {
    // The small negative amounts matter: -5 / 100 is 0 in whole numbers, which would lose the
    // minus. INT_MIN has no positive counterpart in an int, so its digits cannot come from simply
    // negating it.
    const struct {
        int cents;
        const char* text;
    } cases[] = {
        {0, "0.00"},         {5, "0.05"},     {7, "0.07"},     {99, "0.99"},
        {100, "1.00"},       {751, "7.51"},   {1234, "12.34"}, {1249, "12.49"},
        {123456, "1234.56"}, {-751, "-7.51"}, {-5, "-0.05"},   {INT_MIN, "-21474836.48"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::IntToCurrency(c.cents), c.text) << c.cents;
}

struct SplitCase {
    const char* name;
    // Without a value the function gets a null pointer, which is a different case from an empty
    // list.
    std::optional<std::vector<int>> values;
    int target;
    // The smallest piece to hand out. With 1000, the rest of 249 after one 10.00 note is covered
    // by a second such note and not by coins.
    int minValue;
    // Holds each listed value, also those used zero times; it is empty only when there is no list
    // or an empty one.
    MoneyCounts counts;
    // The value of all pieces, which can exceed the target: 2000 for 1249.
    int total;
    // The rest had no value that fits, or a raised piece was not listed.
    bool logged;
};

TEST(GenerateMoney, GreedySplitTable) {
    const std::vector<int> pay = {5000, 2000, 1000, 500, 100, 10, 1};
    const std::vector<int> change = {25, 10, 5, 1};
    const SplitCase cases[] = {
        {"pay notes for 12.49",
         pay,
         1249,
         1000,
         {{5000, 0}, {2000, 0}, {1000, 2}, {500, 0}, {100, 0}, {10, 0}, {1, 0}},
         2000,
         false},
        {"pay notes for a round amount",
         pay,
         7000,
         1000,
         {{5000, 1}, {2000, 1}, {1000, 0}, {500, 0}, {100, 0}, {10, 0}, {1, 0}},
         7000,
         false},
        {"exact change", change, 36, 1, {{25, 1}, {10, 1}, {5, 0}, {1, 1}}, 36, false},
        {"largest first, several of one value", change, 87, 1, {{25, 3}, {10, 1}, {5, 0}, {1, 2}}, 87, false},
        {"nothing to split", change, 0, 1, {{25, 0}, {10, 0}, {5, 0}, {1, 0}}, 0, false},
        {"below zero", change, -40, 1, {{25, 0}, {10, 0}, {5, 0}, {1, 0}}, 0, false},
        {"no list", std::nullopt, 36, 1, {}, 0, false},
        {"empty list", std::vector<int>{}, 36, 1, {}, 0, false},
        // No value fits the rest: one more smallest piece covers it and the split ends.
        {"rest below the smallest coin",
         std::vector<int>{25, 10, 5},
         37,
         1,
         {{25, 1}, {10, 1}, {5, 1}},
         40,
         true},
        {"notes only, rest below the smallest note",
         std::vector<int>{5000, 2000, 1000},
         1249,
         1000,
         {{5000, 0}, {2000, 0}, {1000, 2}},
         2000,
         true},
        {"target below every value", std::vector<int>{2000, 500}, 300, 1, {{2000, 0}, {500, 1}}, 500, true},
        // A raised piece whose value is not listed stays the value found.
        {"minimum not listed", std::vector<int>{2000, 500}, 600, 1000, {{2000, 0}, {500, 2}}, 1000, true},
        {"values that cannot shorten the rest are passed over",
         std::vector<int>{0, -5, 5},
         7,
         1,
         {{0, 0}, {-5, 0}, {5, 2}},
         10,
         true},
        {"no positive value at all", std::vector<int>{0}, 7, 1, {{0, 0}}, 0, true},
        {"a large amount in one step",
         std::vector<int>{1},
         2000000000,
         1,
         {{1, 2000000000}},
         2000000000,
         false},
    };
    for (const SplitCase& c : cases) {
        // A new capture for each case, so lines logged by an earlier one do not count.
        Platform::LogCapture log;
        // Starts at a value no case expects, so a total that is never written shows up.
        int total = -1;
        MoneyCounts counts =
            Utils::GenerateMoney(c.values ? &*c.values : nullptr, c.target, c.minValue, total);
        EXPECT_EQ(counts, c.counts) << c.name;
        EXPECT_EQ(total, c.total) << c.name;
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.name;
    }
}

TEST(GenerateMoney, EveryChangeAmountSplitsExactlyWithACentCoin) {
    // The 1 coin fits any rest, so nothing is ever rounded up: 87 = 50 + 25 + 10 + 2 x 1.
    const std::vector<int> change = {2000, 1000, 500, 200, 100, 50, 25, 10, 5, 1};
    for (int amount = 1; amount < 1000; ++amount) {
        int total = 0;
        MoneyCounts counts = Utils::GenerateMoney(&change, amount, 1, total);
        int sum = 0;
        for (const auto& [value, n] : counts)
            sum += value * n;
        EXPECT_EQ(total, amount);
        EXPECT_EQ(sum, amount);
    }
}

TEST(TryParseInt, WholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"1000", true, 1000}, {"0", true, 0},    {"-5", true, -5},  {"", false, 0},
        {"10a", false, 0},    {" 10", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // A failed read is expected to set 0, which -1 beforehand makes visible. Leading spaces,
        // trailing characters and numbers beyond the int range all count as failures.
        int value = -1;
        EXPECT_EQ(Utils::TryParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
