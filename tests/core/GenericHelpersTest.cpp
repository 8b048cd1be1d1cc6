/*
 * Checks the edge cases of small static helpers for lists, ranges, version strings, vectors, soft
 * limits and enums. The helpers are called directly, without an application or scene. Tests of
 * random results draw 200 times, so that a possible outcome is very unlikely to be missed.
 */
#include "core/base/EnumCommon.h"
#include "core/base/IEnumerableExtensions.h"
#include "core/base/ListExtension.h"
#include "core/base/MathExtension.h"
#include "core/base/Vector2Extension.h"
#include "core/base/VersionStringComparer.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

// With count 0 no element may keep its place. For 1, 2, 3 only two such orders exist, and both
// must turn up; for a pair the swap is the only one.
TEST(ListExtension, ShuffleWithCountZeroMovesEveryElement)
{
    engine::Random::Seed(3);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i)
    {
        std::vector<int> list{1, 2, 3};
        ListExtension::Shuffle(list, 0);
        EXPECT_NE(list[0], 1);
        EXPECT_NE(list[1], 2);
        EXPECT_NE(list[2], 3);
        seen.insert(list);
        std::vector<int> pair{1, 2};
        ListExtension::Shuffle(pair, 0);
        EXPECT_EQ(pair, (std::vector<int>{2, 1}));
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));
}

TEST(ListExtension, ShuffleWithCountAndSwapEdges)
{
    std::vector<int> one{7};
    ListExtension::Shuffle(one, 5);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> empty;
    ListExtension::Shuffle(empty, 5);
    ListExtension::Shuffle(empty, 0);
    EXPECT_TRUE(empty.empty());
    std::vector<int> list{1, 2, 3};
    // Index 3 is one past the end of three elements, so the swap must leave the list as it is.
    ListExtension::Swap(list, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ListExtension::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

// Key 1 belongs to b and d, key 3 to a and e; the earlier item must win in both searches.
TEST(IEnumerableExtensions, FirstOfEqualExtremesWins)
{
    const std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}};
    EXPECT_EQ(IEnumerableExtensions::FindMin(items, [](const auto& p) { return p.first; }).second, 'b');
    EXPECT_EQ(IEnumerableExtensions::FindMax(items, [](const auto& p) { return p.first; }).second, 'a');
}

TEST(VersionStringComparer, ComparesUpToALevel)
{
    using L = VersionStringComparer::Level;
    struct Case
    {
        const char* a;
        const char* b;
        L level;
        bool equal;
    };
    // A version lacking a part that the level asks for equals nothing, not even itself, as 1.2
    // shows at MinorMinor. An empty part, as in 1..3, still counts as present.
    const Case cases[] = {
        {"1.2.0", "1.3.0", L::Major, true},    {"1.2.0", "1.3.0", L::Minor, false},
        {"1.2.3", "1.2.9", L::Minor, true},    {"1.2.3", "1.2.9", L::MinorMinor, false},
        {"1.2", "1.2", L::MinorMinor, false},  {"", "1.0", L::Major, false},
        {"1..3", "1..3", L::MinorMinor, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringComparer::Equals(c.a, c.b, c.level), c.equal) << c.a << " " << c.b;
}

TEST(Vector2Extension, RotatesCounterClockwise)
{
    const glm::vec2 r = Vector2Extension::V2Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6);
    EXPECT_NEAR(r.y, 1.0f, 1e-6);
    EXPECT_EQ(Vector2Extension::V2FlipX({1, 2}), glm::vec2(-1, 2));
    EXPECT_EQ(Vector2Extension::V2FlipY({1, 2}), glm::vec2(1, -2));
}

// The soft maximum lies on or above both inputs: two zeros give log(1 + 1), about 0.693. The clamp
// is only approximate near a bound, hence the tolerance of 0.5 there, but almost exact far from
// both.
TEST(MathExtension, SoftBoundsStayOnTheirSide)
{
    EXPECT_NEAR(MathExtension::SoftMax(0.0f, 0.0f), std::log(2.0f), 1e-6);
    EXPECT_GE(MathExtension::SoftMax(-5.0f, 1.0f), 1.0f);
    EXPECT_LE(MathExtension::SoftMin(5.0f, 1.0f), 1.0f);
    EXPECT_NEAR(MathExtension::SoftClamp(20.0f, 0.0f, 1.0f), 1.0f, 0.5f);
    const float mid = MathExtension::SoftClamp(0.5f, -10.0f, 10.0f);
    EXPECT_NEAR(mid, 0.5f, 1e-3);
}

namespace
{
enum class Fruit
{
    Apple,
    Pear,
    Plum
};
ENGINE_ENUM_NAMES(Fruit, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"})
} // namespace

// Missing one given value in 200 even draws from three has a chance of (2/3)^200, practically
// zero.
TEST(EnumCommon, DrawsEveryValue)
{
    EXPECT_EQ(EnumCommon::GetLength<Fruit>(), 3);
    std::set<Fruit> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(EnumCommon::Random<Fruit>());
    EXPECT_EQ(seen.size(), 3u);
}
