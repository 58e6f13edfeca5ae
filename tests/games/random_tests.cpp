#include "random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace awacam {
namespace {

std::vector<int> Draw(int count, int n) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(Random(n));
    return v;
}

TEST(Random, SameSeedGivesSameSequence) {
    RandSeed(42);
    const auto first = Draw(50, 1000);
    RandSeed(42);
    EXPECT_EQ(Draw(50, 1000), first);
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    RandSeed(1);
    std::set<int> seen;
    for (int v : Draw(500, 3))
        seen.insert(v);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    for (int v : Draw(2000, 608)) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 607);
    }
}

TEST(Random, NonPositiveBoundGivesZero) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(Random(1), 0);
}

TEST(Random, RandomizeLeavesAFixedSeedsSequence) {
    RandSeed(7);
    const auto fixed = Draw(4, 1 << 30);
    RandSeed(7);
    Randomize();
    EXPECT_NE(Draw(4, 1 << 30), fixed);
}

} // namespace
} // namespace awacam
