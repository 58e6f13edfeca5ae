/*
 * Checks the popping game against hand-made motion masks: bubbles are placed with SetBubbles or
 * SetAwa, a mask goes to hantei, and the flags in AAwa tell which bubbles are left. One hantei
 * call is one tick, which pops at most one bubble, the highest index with motion in its square. It
 * returns true once no bubble is alive, so a lone bubble's pop and the game over come on the same
 * call.
 */
#include "awa.h"

#include <gtest/gtest.h>

#include "game_masks.h"

namespace awacam {
namespace {

using test::BlackMask;
using test::RedAt;

TAwaRec Bubble(int x, int y, bool alive = true) {
    TAwaRec b;
    b.x = x;
    b.y = y;
    b.flag = alive;
    return b;
}

TEST(Awa, OverlappingBubblesPopHigherIndexFirstThenLowerNextTick) {
    TAwa awa;
    // The squares cover 100..131 and 110..141 on both axes, so the one red pixel at (120, 120)
    // lies in both and the same mask can pop them in turn.
    awa.SetBubbles({Bubble(100, 100), Bubble(110, 110)});
    const TBitmap mask = RedAt({{120, 120}});

    EXPECT_FALSE(awa.hantei(mask));
    EXPECT_TRUE(awa.AAwa()[0].flag);
    EXPECT_FALSE(awa.AAwa()[1].flag);

    // The last pop reports the game over on that same call.
    EXPECT_TRUE(awa.hantei(mask));
    EXPECT_FALSE(awa.AAwa()[0].flag);
}

TEST(Awa, PopsOnlyWhereRedIsFullInsideTheSquare) {
    struct Case {
        int x, y;
        test::TRGB colour;
        bool pops;
    };
    // Bubble at (100, 200): its square is columns 100..131, rows 200..231.
    const Case cases[] = {
        {100, 200, test::Red, true},       {131, 200, test::Red, true},
        {100, 231, test::Red, true},       {131, 231, test::Red, true},
        {132, 200, test::Red, false},      {100, 232, test::Red, false},
        {99, 200, test::Red, false},       {100, 199, test::Red, false},
        {115, 215, {255, 255, 255}, true}, // only red is read
        {115, 215, {254, 0, 0}, false},    {115, 215, {0, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pixel " << c.x << "," << c.y << " R" << int(c.colour[0]));
        TAwa awa;
        awa.SetBubbles({Bubble(100, 200)});
        TBitmap mask = BlackMask();
        test::SetPixel(mask, c.x, c.y, c.colour);
        EXPECT_EQ(awa.hantei(mask), c.pops);
        EXPECT_EQ(awa.AAwa()[0].flag, !c.pops);
    }
}

TEST(Awa, PoppedBubbleIgnoresMotionAndDoesNotUseTheTicksPop) {
    TAwa awa;
    awa.SetBubbles({Bubble(300, 300), Bubble(100, 100, false)});

    EXPECT_FALSE(awa.hantei(RedAt({{110, 110}})));
    EXPECT_TRUE(awa.AAwa()[0].flag);

    // The dead bubble has the higher index and is passed over, so the tick's pop still reaches
    // bubble 0.
    EXPECT_TRUE(awa.hantei(RedAt({{110, 110}, {310, 310}})));
    EXPECT_FALSE(awa.AAwa()[0].flag);
}

TEST(Awa, BlackMaskChangesNothing) {
    TAwa awa;
    awa.SetAwa(29);
    // A copy, so that the positions compared below are those from before the tick.
    const TAwaRecA before = awa.AAwa();
    EXPECT_FALSE(awa.hantei(BlackMask()));
    ASSERT_EQ(awa.AAwa().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(awa.AAwa()[i].x, before[i].x);
        EXPECT_EQ(awa.AAwa()[i].y, before[i].y);
        EXPECT_TRUE(awa.AAwa()[i].flag);
    }
}

TEST(Awa, PixelsOutsideASmallMaskCountAsStill) {
    const TBitmap small = test::Filled(100, 100, test::Red);
    TAwa awa;
    awa.SetBubbles({Bubble(50, 50), Bubble(200, 200)});
    // The square at 50 covers 50..81 and pops on this call; the one at 200 lies wholly outside the
    // 100 x 100 mask, so it stays and keeps the game going on both calls.
    EXPECT_FALSE(awa.hantei(small));
    EXPECT_FALSE(awa.hantei(small));
    EXPECT_FALSE(awa.AAwa()[0].flag);
    EXPECT_TRUE(awa.AAwa()[1].flag);
}

TEST(Awa, NoBubblesMeansGameOver) {
    TAwa fresh;
    EXPECT_EQ(fresh.ALen(), 0);
    EXPECT_TRUE(fresh.hantei(BlackMask()));

    TAwa none;
    none.SetAwa(0);
    EXPECT_TRUE(none.hantei(BlackMask()));

    TAwa negative;
    negative.SetAwa(-3);
    EXPECT_EQ(negative.ALen(), 0);
    EXPECT_TRUE(negative.AAwa().empty());
    EXPECT_TRUE(negative.hantei(BlackMask()));
}

} // namespace
} // namespace awacam
