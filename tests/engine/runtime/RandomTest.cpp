#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

TEST(Random, IntegerRangesExcludeMaxAndEmptyRangesGiveMin)
{
    engine::RandomGenerator random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = random.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, RealRangesReachBothEnds)
{
    engine::ScriptedRandom ends({0.0, 1.0, 0.5});
    EXPECT_EQ(ends.Range(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(ends.Range(2.0f, 4.0f), 4.0f);
    EXPECT_NEAR(ends.Range(2.0f, 4.0f), 3.0f, 1e-6);
    engine::RandomGenerator random(11);
    for (int i = 0; i < 1000; ++i)
    {
        const float v = random.Range(-1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Random, ScriptedDrawsPickTheirBucket)
{
    // A draw of k/n over [0, n) picks k; the top draw still stays below max.
    engine::ScriptedRandom script({0.0, 0.25, 0.5, 0.75, 0.999999, 1.0});
    const int expected[] = {0, 1, 2, 3, 3, 3};
    for (int e : expected)
        EXPECT_EQ(script.Range(0, 4), e);
}

TEST(Random, SeedingRepeatsTheSequence)
{
    engine::Random::Seed(42);
    const int a = engine::Random::Range(0, 1000000);
    const float b = engine::Random::Value();
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
    EXPECT_EQ(engine::Random::Value(), b);
}
