/*
 * Holds the generator to reference draws for two fixed seeds, then samples a third seed for range
 * and spread.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

// Reference draws from Lua 5.4's math.randomseed / math.random for the same seeds.
TEST(Random, MatchesLuaDrawsForTheSameSeed) {
    // The expected values hold only for this sequence of calls, because they all draw from one
    // generator's running state.
    engine::Random r(1);
    EXPECT_DOUBLE_EQ(r.random(), 0.81558781554723059);
    EXPECT_EQ(r.random(1, 6), 2);
    EXPECT_EQ(r.random(10), 8);
    EXPECT_EQ(r.random(-5, 5), 1);
    EXPECT_EQ(r.random(0, 1000000007), 92016605);
    EXPECT_EQ(r.random(1, 1LL << 40), 288778324713LL);

    r.seed(42);
    const long long expected[] = {50, 76, 86, 54, 64, 7, 25, 3};
    for (long long e : expected) EXPECT_EQ(r.random(100), e);
    EXPECT_EQ(r.random(3, 3), 3);
    EXPECT_DOUBLE_EQ(r.random(), 0.46350184055174848);
}

TEST(Random, StaysInRangeAndCoversIt) {
    engine::Random r(7);
    int seen[7] = {};
    for (int i = 0; i < 7000; ++i) {
        long long v = r.random(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        ++seen[v + 3];
        double f = r.random();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
    // 7000 draws over seven values average 1000 each, so a floor of 800 leaves room for chance.
    for (int c : seen) EXPECT_GT(c, 800);
}

}  // namespace
