/*
 * Drives the floating game one hantei call at a time and checks the speed, the place and the memo
 * line of the bubbles. Red pixels in a window under a bubble give two weighted sums, written to
 * the memo as "x:y"; they push it sideways and lift it, and without them it sinks. Random drift is
 * added to the sideways speed, so tests that need its exact value seed the generator before the
 * tick. hantei returns true once no bubble is in play.
 */
#include "flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_masks.h"
#include "random.h"

namespace awacam {
namespace {

using test::AllRed;
using test::BlackMask;
using test::RedAt;
using test::RedColumn;
using test::RedRow;

TFlowRec Bubble(int x, int y, int xx = 0, int yy = 0, bool inPlay = true) {
    TFlowRec b;
    b.x = x;
    b.y = y;
    b.xx = xx;
    b.yy = yy;
    b.flag = inPlay;
    return b;
}

// The drift one bubble's tick will draw after seeding with seed: 0 or -1 to xx.
int DriftAfterSeed(std::uint32_t seed) {
    RandSeed(seed);
    // The draws must match the tick's in number and order: Random(2) is drawn only when Random(8)
    // gave 0.
    const int drift = Random(8) == 0 ? Random(2) - 1 : 0;
    RandSeed(seed);
    return drift;
}

// A seed whose next tick of one bubble drifts by the wanted amount.
std::uint32_t SeedWithDrift(int wanted) {
    // wanted must be 0 or -1; with another value the search would never end.
    for (std::uint32_t seed = 0;; ++seed)
        if (DriftAfterSeed(seed) == wanted)
            return seed;
}

class FlowTest : public testing::Test {
protected:
    std::vector<std::string> LinesAfterName() const {
        return {memo.Lines().begin() + 1, memo.Lines().end()};
    }

    // Declared before flow, which is built on it; members are constructed in this order.
    TMemoLines memo;
    TFlow flow{memo};
};

TEST_F(FlowTest, WindFromOneTickOfMask) {
    struct Case {
        const char* what;
        TFlowRec start;
        TBitmap mask;
        std::string line;
        int xxBeforeDrift; // after the push, before drift and clamp
        int yy;            // after lift or fall and clamp
    };
    // A bubble at (x, y) reads columns x-60..x+60 and rows y+32..y+72, and a red pixel adds x+16
    // minus its column and y+72 minus its row. For (200, 100), pixel (140, 132) adds 216-140 = 76
    // and 172-132 = 40; two pixels in column 141 add 75+75 = 150 and 40+32 = 72. A sum of 76
    // pushes by 76, but 150 by just 1, as do the larger sums below, with their sign. Lift takes 2
    // from yy, and a tick without it adds 1.
    const Case cases[] = {
        {"centre column, row just below", Bubble(200, 100), RedAt({{216, 132}}), "0:40", 0, -2},
        {"far left of the window", Bubble(200, 100), RedAt({{140, 132}}), "76:40", 76, -2},
        {"far right of the window", Bubble(200, 100), RedAt({{260, 132}}), "-44:40", -44, -2},
        {"whole window red", Bubble(200, 100), AllRed(), "79376:99220", 1, -2},
        {"window cut at column 0", Bubble(10, 100), AllRed(), "-26199:58220", -1, -2},
        {"two pixels in column 141", Bubble(200, 100), RedAt({{141, 132}, {141, 140}}), "150:72", 1,
         -2},
        {"one pixel in column 196", Bubble(200, 100), RedAt({{196, 132}}), "20:40", 20, -2},
        {"moving bubble lifted", Bubble(200, 100, 3, 3), RedAt({{216, 132}}), "0:40", 3, 1},
        {"lift clamped at -10", Bubble(200, 100, 0, -9), RedAt({{216, 132}}), "0:40", 0, -10},
        {"bottom row of the window weighs 0", Bubble(200, 100), RedAt({{216, 172}}), "0:0", 0, 1},
        {"below the window", Bubble(200, 100), RedAt({{216, 173}}), "0:0", 0, 1},
        {"left of the window", Bubble(200, 100), RedAt({{139, 132}}), "0:0", 0, 1},
        {"right of the window", Bubble(200, 100), RedAt({{261, 132}}), "0:0", 0, 1},
        {"inside the bubble itself", Bubble(200, 100), RedAt({{216, 131}}), "0:0", 0, 1},
        {"column 608 still seen", Bubble(580, 100), RedColumn(608), "-492:820", -1, -2},
        {"column 609 never seen", Bubble(580, 100), RedColumn(609), "0:0", 0, 1},
        {"top 416 sees only row 448", Bubble(200, 416), RedRow(448), "1936:4840", 1, -2},
        {"top 416 never sees row 449", Bubble(200, 416), RedRow(449), "0:0", 0, 1},
        {"top 417 finds no wind", Bubble(200, 417), AllRed(), "0:0", 0, 1},
        {"fall clamped at 4", Bubble(200, 100, 0, 4), BlackMask(), "0:0", 0, 4},
    };
    std::uint32_t seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DriftAfterSeed leaves the generator seeded, so it must come before hantei with no other
        // draw between. A new seed for each row lets the drift vary.
        const int drift = DriftAfterSeed(seed++);
        flow.SetBubbles({c.start});
        const std::size_t linesBefore = memo.Lines().size();

        EXPECT_FALSE(flow.hantei(c.mask));

        ASSERT_EQ(memo.Lines().size(), linesBefore + 1);
        EXPECT_EQ(memo.Lines().back(), c.line);
        const TFlowRec& b = flow.AAwa()[0];
        const int xx = std::clamp(c.xxBeforeDrift + drift, -5, 5);
        EXPECT_EQ(b.xx, xx);
        EXPECT_EQ(b.yy, c.yy);
        EXPECT_EQ(b.x, c.start.x + xx);
        EXPECT_EQ(b.y, c.start.y + c.yy);
        EXPECT_TRUE(b.flag);
    }
}

TEST_F(FlowTest, StillMaskSinksTheBubbleUntilItIsLost) {
    flow.SetBubbles({Bubble(300, 400)});
    const TBitmap mask = BlackMask();
    // yy grows 1, 2, 3, 4 and then stays at 4, so y goes 400, 401, 403, 406, 410 and on by 4. 446
    // is still above row 448; the 14th tick reaches 450.
    const int expectedY[] = {401, 403, 406, 410, 414, 418, 422, 426, 430, 434, 438, 442, 446};
    int xx = 0;
    for (int t = 0; t < 13; ++t) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(flow.hantei(mask));
        const TFlowRec& b = flow.AAwa()[0];
        EXPECT_EQ(b.y, expectedY[t]);
        EXPECT_EQ(b.yy, std::min(t + 1, 4));
        // Sideways only the drift acts, and it never pushes right.
        EXPECT_TRUE(b.xx == xx || b.xx == xx - 1);
        xx = b.xx;
    }
    EXPECT_TRUE(flow.hantei(mask));
    EXPECT_EQ(flow.AAwa()[0].y, 450);
    EXPECT_FALSE(flow.AAwa()[0].flag);

    EXPECT_EQ(LinesAfterName(), std::vector<std::string>(14, "0:0"));
    // A lost bubble is no longer judged and writes nothing.
    EXPECT_TRUE(flow.hantei(mask));
    EXPECT_EQ(memo.Lines().size(), 15u);
}

TEST_F(FlowTest, LostOnTheTickItsTopReachesRow448) {
    struct Case {
        int y, yy;
        int endY;
        bool lost;
    };
    // The speed grows before the move: 446 + 1 = 447 stays, 447 + 1 = 448 is lost; with yy already
    // at 4, 443 + 4 stays and 444 + 4 is lost.
    const Case cases[] = {
        {446, 0, 447, false}, {447, 0, 448, true}, {443, 4, 447, false}, {444, 4, 448, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " yy " << c.yy);
        flow.SetBubbles({Bubble(300, c.y, 0, c.yy)});
        EXPECT_EQ(flow.hantei(BlackMask()), c.lost);
        EXPECT_EQ(flow.AAwa()[0].y, c.endY);
        EXPECT_EQ(flow.AAwa()[0].flag, !c.lost);
        EXPECT_EQ(memo.Lines().back(), "0:0");
    }
}

TEST_F(FlowTest, WindHoldsABubbleAtTheTop) {
    flow.SetBubbles({Bubble(200, 0, 0, -10)});
    const TBitmap wind = AllRed();
    for (int t = 0; t < 3; ++t) {
        EXPECT_FALSE(flow.hantei(wind));
        EXPECT_EQ(flow.AAwa()[0].y, 0);
        EXPECT_EQ(flow.AAwa()[0].yy, -10);
    }
}

TEST_F(FlowTest, BouncesOffTheSides) {
    // Leftward: the drift can only add to the speed, which the clamp holds at 5.
    flow.SetBubbles({Bubble(2, 200, -5, 0)});
    flow.hantei(BlackMask());
    EXPECT_EQ(flow.AAwa()[0].x, 0);
    EXPECT_EQ(flow.AAwa()[0].xx, 5);

    for (int drift : {0, -1}) {
        SCOPED_TRACE(drift);
        // On this side the clamp does not hide the drift: 5 - 1 = 4, and 606 + 4 = 610 still
        // passes 608, so the bubble bounces with -4 instead of -5.
        RandSeed(SeedWithDrift(drift));
        flow.SetBubbles({Bubble(606, 200, 5, 0)});
        flow.hantei(BlackMask());
        EXPECT_EQ(flow.AAwa()[0].x, 608);
        EXPECT_EQ(flow.AAwa()[0].xx, -(5 + drift));
    }
}

TEST_F(FlowTest, VisitsEveryBubbleInPlayHighestIndexFirst) {
    // Find a seed where the two bubbles' drifts differ, so the drawing order shows.
    std::uint32_t seed = 0;
    int first = 0, second = 0;
    for (;; ++seed) {
        RandSeed(seed);
        first = Random(8) == 0 ? Random(2) - 1 : 0;
        second = Random(8) == 0 ? Random(2) - 1 : 0;
        if (first != second)
            break;
    }
    RandSeed(seed);
    flow.SetBubbles({Bubble(100, 100), Bubble(300, 100, 2, 2, false), Bubble(450, 100)});

    // Rows 133 and 132 tell the lines apart: bubble 2 gives 172 - 133 = 39 and bubble 0 gives 40.
    // The pixel at column 316 lies under the lost bubble, which would write a third line if it
    // were judged.
    EXPECT_FALSE(flow.hantei(RedAt({{116, 132}, {466, 133}, {316, 132}})));

    EXPECT_EQ(LinesAfterName(), (std::vector<std::string>{"0:39", "0:40"}));
    EXPECT_EQ(flow.AAwa()[2].xx, first);
    EXPECT_EQ(flow.AAwa()[0].xx, second);
    EXPECT_EQ(flow.AAwa()[2].y, 98);
    EXPECT_EQ(flow.AAwa()[0].y, 98);
    const TFlowRec& lost = flow.AAwa()[1];
    EXPECT_EQ(lost.x, 300);
    EXPECT_EQ(lost.y, 100);
    EXPECT_EQ(lost.xx, 2);
    EXPECT_EQ(lost.yy, 2);
}

TEST_F(FlowTest, AnEmptyMaskGivesNoWind) {
    flow.SetBubbles({Bubble(200, 100)});
    EXPECT_FALSE(flow.hantei(TBitmap{}));
    EXPECT_EQ(memo.Lines().back(), "0:0");
    EXPECT_EQ(flow.AAwa()[0].yy, 1);
}

TEST_F(FlowTest, NoBubblesInPlayMeansGameOver) {
    EXPECT_EQ(flow.ALen(), 0);
    EXPECT_TRUE(flow.hantei(AllRed()));
    EXPECT_EQ(memo.Lines().size(), 1u);
}

} // namespace
} // namespace awacam
