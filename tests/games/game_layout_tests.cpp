// How each game lays out its bubbles when its button starts it: how many, all in play and
// inside the game's part of the field, spread over all of it; a fixed seed repeats the
// layout, and creating a game reseeds Random from the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "awa.h"
#include "flow.h"
#include "memo_lines.h"
#include "random.h"

namespace awacam {
namespace {

struct TRange {
    int Lo, Hi;
};

struct TPopGame {
    using Game = TAwa;
    static constexpr TRange Count{10, 29};
    static constexpr TRange X{0, 607}, Y{0, 447};
};

// The upper part of the field only.
struct TFloatGame {
    using Game = TFlow;
    static constexpr TRange Count{3, 3};
    static constexpr TRange X{0, 607}, Y{32, 231};
};

// The least and the most of what was seen.
struct TSeen {
    int Lo = INT_MAX, Hi = INT_MIN;
    void Add(int v) {
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
};

template <class T> class GameLayout : public testing::Test {
protected:
    ~GameLayout() override { FixRandomizeSeed(std::nullopt); }
    // The game as its start button makes it, with its random numbers from seed.
    std::unique_ptr<TGame> Started(std::uint32_t seed) {
        FixRandomizeSeed(seed);
        return T::Game::Start(Memo);
    }
    TMemoLines Memo;
};
using Games = testing::Types<TPopGame, TFloatGame>;
TYPED_TEST_SUITE(GameLayout, Games);

TYPED_TEST(GameLayout, StartsInPlayInsideItsPartOfTheFieldAndSpreadOverIt) {
    TSeen count, x, y;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const std::unique_ptr<TGame> game = this->Started(seed);
        count.Add(game->ALen());
        for (int i = 0; i < game->ALen(); ++i) {
            const TBubble& b = game->Bubble(i);
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", bubble " << i);
            EXPECT_TRUE(b.flag);
            EXPECT_EQ(b.width, 32);
            EXPECT_EQ(b.height, 32);
            EXPECT_TRUE(b.x >= TypeParam::X.Lo && b.x <= TypeParam::X.Hi) << b.x;
            EXPECT_TRUE(b.y >= TypeParam::Y.Lo && b.y <= TypeParam::Y.Hi) << b.y;
            x.Add(b.x);
            y.Add(b.y);
        }
    }
    // Every count the game may start with, and places out to the ends of its part.
    EXPECT_EQ(count.Lo, TypeParam::Count.Lo);
    EXPECT_EQ(count.Hi, TypeParam::Count.Hi);
    for (const auto& [seen, range] : {std::pair{x, TypeParam::X}, std::pair{y, TypeParam::Y}}) {
        EXPECT_LE(seen.Lo, range.Lo + 3);
        EXPECT_GE(seen.Hi, range.Hi - 3);
    }
}

TYPED_TEST(GameLayout, AFixedSeedRepeatsTheLayout) {
    const std::unique_ptr<TGame> first = this->Started(5), again = this->Started(5),
                                 other = this->Started(6);
    const auto places = [](const TGame& game) {
        std::vector<std::pair<int, int>> at;
        for (int i = 0; i < game.ALen(); ++i)
            at.emplace_back(game.Bubble(i).x, game.Bubble(i).y);
        return at;
    };
    EXPECT_EQ(places(*first), places(*again));
    EXPECT_NE(places(*first), places(*other));
}

TYPED_TEST(GameLayout, CreatingReseedsFromTheClock) {
    RandSeed(7);
    const int fixed = Random(1 << 30);
    RandSeed(7);
    const std::unique_ptr<TGame> game = TypeParam::Game::Start(this->Memo);
    EXPECT_NE(Random(1 << 30), fixed);
}

// A float bubble starts still or drifting up and left, by at most 2 pixels a tick.
TEST(FloatLayout, StartsStillOrDriftingUpAndLeft) {
    TSeen xx, yy;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        FixRandomizeSeed(seed);
        TMemoLines memo;
        TFlow flow(memo);
        flow.SetFlow(3);
        for (const TFlowRec& b : flow.AAwa()) {
            xx.Add(b.xx);
            yy.Add(b.yy);
        }
    }
    FixRandomizeSeed(std::nullopt);
    EXPECT_EQ(xx.Lo, -2);
    EXPECT_EQ(xx.Hi, 0);
    EXPECT_EQ(yy.Lo, -2);
    EXPECT_EQ(yy.Hi, 0);
}

} // namespace
} // namespace awacam
