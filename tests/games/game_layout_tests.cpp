// What both games share: each lays its bubbles from Random in a fixed order, inside its
// part of the field, and creating a game reseeds Random from the clock.
#include <gtest/gtest.h>

#include <memory>

#include "awa.h"
#include "flow.h"
#include "memo_lines.h"
#include "random.h"

namespace awacam {
namespace {

// A game as the typed tests see it: made, laid out, and a bubble checked against the
// draws it should have been made from, taken in the game's own order.
struct TPopGame {
    static constexpr int Count = 29;
    TAwa Game;
    void Lay() { Game.SetAwa(Count); }
    static void ExpectDrawn(const TAwaRec& b) {
        const int x = Random(608);
        const int y = Random(448);
        EXPECT_EQ(b.x, x);
        EXPECT_EQ(b.y, y);
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x, 607);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y, 447);
    }
};

struct TFloatGame {
    static constexpr int Count = 3;
    TMemoLines Memo;
    TFlow Game{Memo};
    void Lay() { Game.SetFlow(Count); }
    // The upper field only, drifting up and left or not at all.
    static void ExpectDrawn(const TFlowRec& b) {
        const int x = Random(608);
        const int y = Random(200) + 32;
        const int xx = Random(3) - 2;
        const int yy = Random(3) - 2;
        EXPECT_EQ(b.x, x);
        EXPECT_EQ(b.y, y);
        EXPECT_EQ(b.xx, xx);
        EXPECT_EQ(b.yy, yy);
        EXPECT_TRUE(b.x >= 0 && b.x <= 607);
        EXPECT_TRUE(b.y >= 32 && b.y <= 231);
        EXPECT_TRUE(b.xx >= -2 && b.xx <= 0);
        EXPECT_TRUE(b.yy >= -2 && b.yy <= 0);
    }
};

template <class T> class GameLayout : public testing::Test {};
using Games = testing::Types<TPopGame, TFloatGame>;
TYPED_TEST_SUITE(GameLayout, Games);

TYPED_TEST(GameLayout, DrawsInOrderAndStaysInsideItsField) {
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        auto game = std::make_unique<TypeParam>();
        RandSeed(seed);
        game->Lay();

        RandSeed(seed);
        ASSERT_EQ(game->Game.ALen(), TypeParam::Count);
        ASSERT_EQ(game->Game.AAwa().size(), static_cast<std::size_t>(TypeParam::Count));
        for (const auto& b : game->Game.AAwa()) {
            TypeParam::ExpectDrawn(b);
            EXPECT_TRUE(b.flag);
            EXPECT_EQ(b.width, 32);
            EXPECT_EQ(b.height, 32);
        }
    }
}

TYPED_TEST(GameLayout, CreatingReseedsFromTheClock) {
    RandSeed(7);
    const int fixed = Random(1 << 30);
    RandSeed(7);
    TypeParam game;
    EXPECT_NE(Random(1 << 30), fixed);
}

} // namespace
} // namespace awacam
