// Playing through the real window and dialog on replayed clips, one frame per tick: the
// moving square of the clip generator crosses known places, so where the motion mask is
// red on each tick, and so which bubble may pop or rise, is known.
#include <QListWidget>
#include <QPlainTextEdit>
#include <algorithm>

#include "U_SelectVideoDevice.h"
#include "awa.h"
#include "bitmaps.h"
#include "e2e_fixture.h"
#include "flow.h"
#include "form_children.h"
#include "image_view.h"
#include "mjpeg_clip.h"

namespace awacam::e2e {
namespace {

using testclip::Places;
using testclip::SquareSize;
using testclip::SquareTop;

// Where frame f's square is after mirroring: the tick whose current frame is f + 1 has
// its motion mask red exactly there (the middle of its three frames moved in and out).
int MirroredLeft(int frame) {
    return 640 - testclip::SquareLeft(frame) - SquareSize;
}

bool Overlaps(int x, int y, int left, int top, int margin) {
    return x < left + SquareSize + margin && left - margin < x + 32 &&
           y < top + SquareSize + margin && top - margin < y + 32;
}

// One pop bubble on each place the square passes, bubble k on frame k's place.
TAwaRecA BubblesOnThePath() {
    TAwaRecA bubbles;
    for (int k = 0; k < Places; ++k)
        bubbles.push_back({MirroredLeft(k), SquareTop, true});
    return bubbles;
}

int Alive(const TAwa& awa) {
    int alive = 0;
    for (const TAwaRec& b : awa.AAwa())
        alive += b.flag ? 1 : 0;
    return alive;
}

bool DrawnAt(const TBitmap& shown, const TBitmap& frame, int x, int y) {
    return Region(shown, x, y, 32, 32) != Region(frame, x, y, 32, 32);
}

class Play : public Program {
protected:
    QStringList MemoLines() {
        return test::Child<QPlainTextEdit>(Form(), "Memo1")->toPlainText().split('\n');
    }
    std::string Moving() { return Write("moving.mjpeg", testclip::MakeClip(Places)); }
    // The running games, or null.
    TAwa* Awa() const { return Tick().Game<TAwa>(); }
    TFlow* Flow() const { return Tick().Game<TFlow>(); }
};

TEST_F(Play, ConnectWarmUpAndPopOnlyWhereTheClipMovesUntilAllArePopped) {
    Start({"--camera-file", Moving()});
    EXPECT_TRUE(FStartUpProblems.isEmpty());
    Click("B_Go");
    EXPECT_FALSE(Awa()) << "no frame yet";

    PressConnect([&](TF_SelectVideo& dialog) {
        EXPECT_EQ(Lines(dialog.LB_VideoDevice()), (QStringList{"USB Camera", "moving.mjpeg"}));
        EXPECT_EQ(dialog.LB_VideoMediaType().count(), 0);
        ClickRow(dialog.LB_VideoDevice(), 1);
        EXPECT_EQ(Lines(dialog.LB_VideoMediaType()),
                  QStringList{"Major Type: Video - Sub Type: MJPG Format: VideoInfo MJPG "
                              "640X480, 24 bits"});
        ClickRow(dialog.LB_VideoMediaType(), 0);
        ClickOk(dialog);
    });
    ASSERT_TRUE(TimerRuns());
    EXPECT_TRUE(FReports.isEmpty()) << FReports.join('\n').toStdString();

    // Warm-up: two frames fill the history and the start-up picture stays.
    const TBitmap startUp = Shown();
    Step();
    EXPECT_EQ(Tick().FrameCount, 1);
    Click("B_Go");
    ASSERT_TRUE(Awa()) << "one stored frame is enough to start";
    const int len = Awa()->ALen();
    EXPECT_TRUE(len >= 10 && len <= 29) << len;
    Step();
    EXPECT_EQ(Tick().FrameCount, 2);
    EXPECT_TRUE(test::SameBytes(Shown(), startUp));

    // Two rounds of the square over the random layout: a bubble pops only on a tick whose
    // mask touches it (a 2-pixel margin allows for the JPEG), at most one a tick, and one
    // the square never came near stays.
    const TAwaRecA layout = Awa()->AAwa();
    std::vector<bool> near(layout.size(), false);
    int frame = 2;
    for (; frame < 2 + 2 * Places; ++frame) {
        const TAwaRecA before = Awa()->AAwa();
        Step();
        ASSERT_TRUE(Awa()) << "bubbles off the path never pop, so the game goes on";
        const TAwaRecA& after = Awa()->AAwa();
        int popped = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const TAwaRec& b = after[i];
            near[i] = near[i] || Overlaps(b.x, b.y, MirroredLeft(frame - 1), SquareTop, 2);
            if (before[i].flag && !b.flag) {
                ++popped;
                EXPECT_TRUE(Overlaps(b.x, b.y, MirroredLeft(frame - 1), SquareTop, 2))
                    << "bubble at " << b.x << "," << b.y << " popped on frame " << frame;
            }
        }
        EXPECT_LE(popped, 1);
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!near[i]) {
            EXPECT_TRUE(Awa()->AAwa()[i].flag) << layout[i].x << "," << layout[i].y;
        }
    }

    // The picture is the mirrored frame: the square on the right side, grey elsewhere.
    const test::TRGB square = test::Pixel(Shown(), MirroredLeft(frame - 1) + 16, SquareTop + 16);
    EXPECT_GT(square[0], 240);
    EXPECT_NEAR(test::Pixel(Shown(), 5, 5)[0], testclip::Background, 3);

    // A bubble on every place: each tick pops the one the square just left, the live ones
    // are drawn over the picture and the popped ones not, and the last pop ends the game.
    Awa()->SetBubbles(BubblesOnThePath());
    for (int n = 0; n < Places; ++n, ++frame) {
        Step();
        const int left = (frame - 1) % Places;
        if (n + 1 < Places) {
            ASSERT_TRUE(Awa());
            EXPECT_EQ(Alive(*Awa()), Places - n - 1);
            EXPECT_FALSE(Awa()->AAwa()[static_cast<std::size_t>(left)].flag) << frame;
            for (const TAwaRec& b : Awa()->AAwa())
                EXPECT_EQ(DrawnAt(Shown(), Tick().PrevBmp1, b.x, b.y), b.flag);
        }
    }
    EXPECT_FALSE(Awa()) << "the game ends on the tick its last bubble pops";
    EXPECT_TRUE(test::SameBytes(Shown(), Tick().PrevBmp1)) << "and none is drawn";
    Click("B_Go");
    EXPECT_TRUE(Awa()) << "a new game starts";
    EXPECT_TRUE(FReports.isEmpty()) << FReports.join('\n').toStdString();
}

// A square that blinks on and off in one place: every tick's mask is red there.
TEST_F(Play, AFloatBubbleRisesOnTheWindBelowItWhileTheOthersSink) {
    const TBitmap on = WithSquare(Grey(), 304, 240);
    Start({"--camera-file", Write("blink.mjpeg", Clip({on, Grey()}))});
    Connect(1);
    Steps(2);
    Click("B_Go2");
    ASSERT_TRUE(Flow());
    EXPECT_EQ(Flow()->ALen(), 3);
    // Bubble 0 just above the square; the others far from it.
    Flow()->SetBubbles(
        {{{304, 200, true}, 0, 0}, {{40, 100, true}, 0, 0}, {{560, 100, true}, 0, 0}});

    int y0 = 200, y1 = 100, y2 = 100;
    for (int n = 0; n < 3; ++n) {
        Step();
        ASSERT_TRUE(Flow());
        const TFlowRecA& b = Flow()->AAwa();
        EXPECT_LT(b[0].y, y0) << "rises";
        EXPECT_GT(b[1].y, y1) << "sinks";
        EXPECT_GT(b[2].y, y2) << "sinks";
        y0 = b[0].y, y1 = b[1].y, y2 = b[2].y;
        // One wind line per bubble, highest index first: only bubble 0 feels wind.
        const QStringList lines = MemoLines().mid(MemoLines().size() - 3);
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"0:0", "0:0"}));
        EXPECT_NE(lines[2], "0:0");
        for (const TFlowRec& r : b)
            EXPECT_TRUE(DrawnAt(Shown(), Tick().PrevBmp1, r.x, r.y));
    }
}

TEST_F(Play, OnAStillClipAllThreeFloatBubblesSinkAndTheGameEnds) {
    Start({"--camera-file", Write("still.mjpeg", testclip::MakeClip(1))});
    Connect(1);
    Steps(2);
    Click("B_Go2");
    ASSERT_TRUE(Flow());
    const int linesBefore = static_cast<int>(MemoLines().size());

    int ticks = 0;
    int inPlay = 3;
    while (Flow() && ticks < 300) {
        Step();
        ++ticks;
        const int now =
            Flow() ? static_cast<int>(std::count_if(Flow()->AAwa().begin(), Flow()->AAwa().end(),
                                                    [](const TFlowRec& b) { return b.flag; }))
                   : 0;
        EXPECT_LE(now, inPlay);
        inPlay = now;
    }
    EXPECT_FALSE(Flow()) << "still running after " << ticks << " ticks";
    // From the upper half, at most 4 rows a tick down: at least 54 ticks.
    EXPECT_GE(ticks, 54);
    EXPECT_TRUE(test::SameBytes(Shown(), Tick().PrevBmp1)) << "no bubble drawn at the end";
    const QStringList wind = MemoLines().mid(linesBefore);
    EXPECT_FALSE(wind.isEmpty());
    EXPECT_EQ(wind.count("0:0"), wind.size()) << "a still picture has no wind";
    Click("B_Go2");
    EXPECT_TRUE(Flow()) << "a new game starts";
}

TEST_F(Play, BothGamesJudgeTheSameTicksAndEndOnTheirOwn) {
    Start({"--camera-file", Moving()});
    Connect(1);
    Step();
    Click("B_Go");
    Click("B_Go2");
    ASSERT_TRUE(Awa() && Flow());
    const int linesBefore = static_cast<int>(MemoLines().size());
    Step();
    Awa()->SetBubbles(BubblesOnThePath());

    for (int n = 0; n < Places; ++n)
        Step();
    EXPECT_FALSE(Awa()) << "every place visited once: all popped";
    ASSERT_TRUE(Flow()) << "the float game goes on";
    // Three wind lines a tick: the float game judged each of those ticks too.
    EXPECT_EQ(static_cast<int>(MemoLines().size()) - linesBefore, 3 * Places);
    // Only the float bubbles are drawn now.
    TBitmap expected = Shown();
    for (const TFlowRec& b : Flow()->AAwa()) {
        for (int y = b.y; y < b.y + 32; ++y)
            std::copy_n(Tick().PrevBmp1.ScanLine(y) + 3 * b.x, 3 * 32,
                        expected.ScanLine(y) + 3 * b.x);
    }
    EXPECT_TRUE(test::SameBytes(expected, Tick().PrevBmp1));
}

TEST_F(Play, ReconnectingWhileAGameRunsKeepsTheGameAndTheHistory) {
    const std::string moving = Moving();
    const std::string again = Write("again.mjpeg", testclip::MakeClip(Places));
    Start({"--camera-file", moving, "--camera-file", again});
    Connect(1);
    Steps(2);
    Click("B_Go");
    Awa()->SetBubbles(BubblesOnThePath());
    Steps(3); // frames 2, 3, 4: bubbles 1, 2, 3 pop
    const TAwaRecA bubbles = Awa()->AAwa();
    const TBitmap prev1 = Tick().PrevBmp1, prev2 = Tick().PrevBmp2, shown = Shown();

    PressConnect([&](TF_SelectVideo& dialog) {
        // Ticks while the dialog is open find no frame.
        Step();
        EXPECT_TRUE(test::SameBytes(Tick().PrevBmp1, prev1));
        ClickRow(dialog.LB_VideoDevice(), 2);
        ClickRow(dialog.LB_VideoMediaType(), 0);
        ClickOk(dialog);
    });
    ASSERT_TRUE(TimerRuns());
    ASSERT_TRUE(Awa());
    EXPECT_EQ(Alive(*Awa()), Places - 3);
    EXPECT_EQ(Tick().FrameCount, 2);
    EXPECT_TRUE(test::SameBytes(Tick().PrevBmp1, prev1));
    EXPECT_TRUE(test::SameBytes(Tick().PrevBmp2, prev2));
    EXPECT_TRUE(test::SameBytes(Shown(), shown));

    // The new clip's first frame is compared with the old connection's last two: the
    // square was last on frame 4's place, so bubble 4 pops at once and the frame shows.
    Step();
    ASSERT_TRUE(Awa());
    EXPECT_FALSE(Awa()->AAwa()[4].flag);
    EXPECT_EQ(Alive(*Awa()), Places - 4);
    EXPECT_TRUE(test::SameBytes(Tick().PrevBmp2, prev1));
    EXPECT_GT(test::Pixel(Shown(), MirroredLeft(0) + 16, SquareTop + 16)[0], 240);
    EXPECT_TRUE(FReports.isEmpty()) << FReports.join('\n').toStdString();
}

TEST_F(Play, CancellingTheDialogDisconnectsAndFreezesTheGames) {
    Start({"--camera-file", Moving()});
    Connect(1);
    Steps(2);
    Click("B_Go");
    Click("B_Go2");
    Steps(3);
    ASSERT_TRUE(Awa() && Flow());
    const TAwaRecA awa = Awa()->AAwa();
    const TFlowRecA flow = Flow()->AAwa();
    const TBitmap prev1 = Tick().PrevBmp1, shown = Shown();
    const QStringList memo = MemoLines();

    PressConnect([&](TF_SelectVideo& dialog) {
        ClickRow(dialog.LB_VideoDevice(), 1);
        ClickCancel(dialog);
    });
    EXPECT_TRUE(test::Child<TImageView>(Form(), "VideoWindow1")->Picture().Empty());
    Steps(5);
    EXPECT_EQ(Tick().FrameCount, 2);
    EXPECT_TRUE(test::SameBytes(Tick().PrevBmp1, prev1));
    EXPECT_TRUE(test::SameBytes(Shown(), shown));
    ASSERT_TRUE(Awa() && Flow());
    for (std::size_t i = 0; i < awa.size(); ++i)
        EXPECT_EQ(Awa()->AAwa()[i].flag, awa[i].flag);
    for (std::size_t i = 0; i < flow.size(); ++i)
        EXPECT_TRUE(Flow()->AAwa()[i].x == flow[i].x && Flow()->AAwa()[i].y == flow[i].y);
    EXPECT_EQ(MemoLines(), memo);
    EXPECT_TRUE(FReports.isEmpty()) << FReports.join('\n').toStdString();

    // Connecting again carries on.
    Connect(1);
    Step();
    EXPECT_FALSE(test::SameBytes(Tick().PrevBmp1, prev1));
}

} // namespace
} // namespace awacam::e2e
