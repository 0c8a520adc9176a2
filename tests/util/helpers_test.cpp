/*
 * Checks small helpers for strings, clamping, random draws, conversion between float arrays and
 * vectors or colours, and the walk over a scene object's children. Most tests are tables or direct
 * calls without set-up; the child walk first needs a runtime to create its objects in. The seed
 * override is static state that outlives a generator, so the test that sets it also clears it
 * before it ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/Runtime.h"
#include "util/ColorExt.h"
#include "util/FloatExt.h"
#include "util/MathExtensions.h"
#include "util/SceneObjectExt.h"
#include "util/StringExt.h"
#include "util/Vector2Ext.h"

using namespace Talvero;

TEST(StringExtTest, FrameworkEqualityIgnoresCaseButNotLength) {
    struct Case {
        const char *a, *b;
        bool equal;
    };
    // The trailing space in the second row is enough to make the strings differ, so nothing is
    // trimmed. The last row has equal lengths and differs only in its digit once case is ignored.
    const Case cases[] = {
        {"ev_done", "EV_DONE", true}, {"ev_done", "ev_done ", false}, {"", "", true},
        {"Apple", "apple", true},     {"apple", "apples", false},     {"a_1", "A_2", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::IsEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(StringExtTest, MatchesByComparisonType) {
    using T = ComparisonType;
    struct Case {
        const char *value, *pattern;
        T type;
        bool expected;
    };
    // Match and NotEqual ignore case, and NotEqual gives the opposite of Match. Contain,
    // StartsWith and EndsWith compare exact characters. A type outside the known values gives
    // false even for equal strings, so bad stored data matches nothing.
    const Case cases[] = {
        {"ev_item_apple", "EV_ITEM_APPLE", T::Match, true},
        {"ev_item_apple", "ev_item", T::Match, false},
        {"ev_item_apple", "item", T::Contain, true},
        {"ev_item_apple", "ITEM", T::Contain, false}, // exact characters
        {"ev_item_apple", "ev_item_", T::StartsWith, true},
        {"ev_item_apple", "EV_", T::StartsWith, false},
        {"ev_item_apple", "_apple", T::EndsWith, true},
        {"ev_item_apple", "_Apple", T::EndsWith, false},
        {"ev_item_apple", "ev_other", T::NotEqual, true},
        {"ev_item_apple", "EV_ITEM_APPLE", T::NotEqual, false},
        {"ev_a", "ev_a", static_cast<T>(5), false}, // unknown stored value
        {"ev_a", "ev_a", static_cast<T>(-1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::Matches(c.value, c.pattern, c.type), c.expected)
            << c.value << " / " << c.pattern << " / " << static_cast<int>(c.type);
}

TEST(MathExtensionsTest, Clamp) {
    // Both limits can be returned themselves: 5 in 0..3 gives 3. Random draws differ in this, as
    // their upper limit is left out.
    EXPECT_EQ(MathExtensions::Clamp(5, 0, 3), 3);
    EXPECT_EQ(MathExtensions::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(MathExtensions::Clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(MathExtensions::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathExtensions::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(RandomTest, IntDrawsIncludeMinAndExcludeMax) {
    Platform::Random r = MathExtensions::GetRandom();
    // With 2000 draws from three values, missing one is practically impossible, so comparing the
    // set shows that each value can come up and nothing else does.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Next(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 100; ++i) {
        // A range one wide holds only its lower end, and that also has to work below zero.
        EXPECT_EQ(r.Next(0, 1), 0);
        EXPECT_EQ(r.Next(-3, -2), -3);
    }
    for (int i = 0; i < 1000; ++i) {
        // This range is 4294967295 wide, which does not fit in an int, so a width worked out in
        // int would overflow. There is no lower check because no int is below INT_MIN.
        int v = r.Next(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        int w = r.Next(-5, 5);
        ASSERT_GE(w, -5);
        ASSERT_LT(w, 5);
    }
}

TEST(RandomTest, EmptyOrReversedRangesGiveMin) {
    Platform::Random r = MathExtensions::GetRandom();
    EXPECT_EQ(r.Next(5, 5), 5);
    // A reversed range does not swap its ends: the minimum 5 comes back and the 2 is ignored.
    EXPECT_EQ(r.Next(5, 2), 5);
    EXPECT_FLOAT_EQ(r.Next(2.5f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(r.Next(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, FloatDrawsStayBelowMax) {
    Platform::Random r = MathExtensions::GetRandom();
    for (int i = 0; i < 5000; ++i) {
        float v = r.Next(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // A range one float step wide can only give its lower end.
        float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
        // A plain lo + u * (hi - lo) rounds up to hi once u passes one half, so this fails if the
        // draw relies on u < 1 alone to stay below the maximum.
        ASSERT_EQ(r.Next(lo, hi), lo);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomTest, SeedOverrideMakesFreshGeneratorsReproducible) {
    // Makes three new generators and takes four draws from each. In the result, indexes 0 to 3
    // belong to the first generator and 4 to 7 to the second, which the comparison further down
    // depends on.
    auto draws = [] {
        std::vector<int> out;
        for (int g = 0; g < 3; ++g) {
            Platform::Random r = MathExtensions::GetRandom();
            for (int i = 0; i < 4; ++i)
                out.push_back(r.Next(0, 1000000));
        }
        return out;
    };
    Platform::Random::SetSeedOverride(1234);
    auto first = draws();
    // Setting the same seed again restarts the sequence, so the next three generators repeat the
    // same twelve numbers.
    Platform::Random::SetSeedOverride(1234);
    auto second = draws();
    EXPECT_EQ(first, second);
    // Generators made one after another still differ from each other.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 4),
              std::vector<int>(first.begin() + 4, first.begin() + 8));

    // Without this the fixed seed would carry over into tests that run later in the same process.
    Platform::Random::SetSeedOverride(std::nullopt);
    // Fresh unique identifiers: two generators agreeing on 4 wide draws is practically impossible.
    EXPECT_NE(draws(), draws());
}

TEST(ValueConversionTest, FloatsVectorsAndColours) {
    EXPECT_EQ(ColorExt::ToFloats({0.1f, 0.2f, 0.3f, 0.4f}), (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Vector2Ext::ToFloats({1, 2}), (std::array<float, 2>{1, 2}));
    // Each component is clamped on its own: -5 rises to 0 and 5 drops to 1.
    EXPECT_EQ(Vector2Ext::ClampVec2({-5, 5}, 0, 1), (Platform::Vec2{0, 1}));
    EXPECT_EQ(Vector2Ext::ClampVec2({0.5f, 1}, 0, 1), (Platform::Vec2{0.5f, 1}));
    // Only the first two values are used; the 5 is ignored.
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{3, 4, 5}), (Platform::Vec2{3, 4}));
    EXPECT_EQ(FloatExt::ToColor(std::vector<float>{0, 0.5f, 1, 0.25f}), (Platform::Color{0, 0.5f, 1, 0.25f}));
    // Short arrays never read past their end.
    EXPECT_EQ(FloatExt::ToVector2(std::vector<float>{3}), (Platform::Vec2{3, 0}));
    // Missing colour channels become 1, while a missing vector component becomes 0.
    EXPECT_EQ(FloatExt::ToColor(std::vector<float>{0.5f}), (Platform::Color{0.5f, 1, 1, 1}));
}

TEST(SceneObjectExtTest, IterateChildrenDepthFirstWherePredicateAllows) {
    Platform::Runtime rt{Platform::RuntimeOptions{"", {1280, 720}}};
    // The second argument of Create is the parent. Under root stand a, stop and c; a holds a1 and
    // a2, a2 holds a2x, and stop holds hidden.
    auto* root = Platform::SceneObject::Create("root");
    auto* a = Platform::SceneObject::Create("a", root);
    Platform::SceneObject::Create("a1", a);
    auto* a2 = Platform::SceneObject::Create("a2", a);
    Platform::SceneObject::Create("a2x", a2);
    auto* b = Platform::SceneObject::Create("stop", root);
    Platform::SceneObject::Create("hidden", b);
    Platform::SceneObject::Create("c", root);

    std::vector<std::string> visited;
    SceneObjectExt::IterateChildren(*root, [&](Platform::SceneObject& child) {
        visited.push_back(child.Name());
        // The result decides only whether to go below this child. So stop itself is still visited,
        // its child hidden is skipped, and the walk goes on to the sibling c. The root is not
        // passed to the callback.
        return child.Name() != "stop";
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "a1", "a2", "a2x", "stop", "c"}));
}
