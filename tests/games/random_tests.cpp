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

// The mapping from the generator's words is our own, so these hold in every build: the
// values follow from mt19937's fixed output for its default seed (first word 3499211612).
// The last bound rejects about a quarter of the words, and does so three times here.
TEST(Random, GivesTheSameNumbersInEveryBuild) {
    RandSeed(5489);
    EXPECT_EQ(Draw(4, 608), (std::vector<int>{495, 82, 550, 507}));
    EXPECT_EQ(Draw(2, 448), (std::vector<int>{56, 434}));
    EXPECT_EQ(Draw(6, (1 << 30) + 1),
              (std::vector<int>{237333496, 104733208, 587573641, 299035185, 202273606, 587209560}));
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

TEST(Random, AFixedRandomizeSeedRepeatsUntilCleared) {
    FixRandomizeSeed(99);
    Randomize();
    const auto first = Draw(4, 1 << 30);
    Randomize();
    EXPECT_EQ(Draw(4, 1 << 30), first);
    FixRandomizeSeed(std::nullopt);
    Randomize();
    EXPECT_NE(Draw(4, 1 << 30), first);
}

} // namespace
} // namespace awacam
