/*
 * Drives the frame tick with scripted camera frames and checks the picture it shows, the motion
 * mask and the two frames it remembers. Each test queues frames in the source, and each tick then
 * takes one entry from that queue, so pushes must come before the ticks that use them. Frames are
 * mirrored before they are kept or shown, which is why expectations compare against mirrored
 * copies. The fixture's pictures and history carry over from tick to tick within one test.
 */
#include <gtest/gtest.h>

#include "bitmaps.h"
#include "diff_bitmap.h"
#include "frame_tick.h"
#include "scripted_source.h"

namespace awacam {
namespace {

using test::Filled;
using test::Mirrored;
using test::Noise;
using test::SameBytes;

bool AllBlack(const TBitmap& mask) {
    return SameBytes(mask, Filled(mask.Width(), mask.Height(), test::Black));
}

struct TickFixture : testing::Test {
    TFrameTick tick;
    test::TScriptedSource source;
    TBitmap shown = TFrameTick::StartPicture();
    TBitmap maskView;
    // No test here starts a game, so there is no bubble to draw the sprite at and the shown
    // picture can be compared byte for byte with the mirrored frame.
    TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};

    void Tick(int threshold = 40) { tick.ShowWebCam(source, threshold, shown, maskView, sprite); }
};

TEST_F(TickFixture, WarmsUpOnTwoFramesThenShowsTheMirroredThird) {
    const TBitmap frame = Noise(640, 480, 1);
    const TBitmap white = Filled(640, 400, {255, 255, 255});
    ASSERT_TRUE(SameBytes(shown, white)) << "the start picture";
    // Three identical frames differ nowhere, so the first mask, made on the third tick, has to be
    // all black.
    for (int i = 0; i < 3; ++i)
        source.Push(frame);

    Tick();
    EXPECT_EQ(tick.FrameCount, 1);
    EXPECT_TRUE(SameBytes(shown, white));
    EXPECT_TRUE(SameBytes(tick.PrevBmp2, Mirrored(frame)));
    Tick();
    EXPECT_EQ(tick.FrameCount, 2);
    EXPECT_TRUE(SameBytes(shown, white));
    EXPECT_TRUE(maskView.Empty());
    Tick();
    EXPECT_EQ(tick.FrameCount, 2);
    EXPECT_TRUE(SameBytes(shown, Mirrored(frame)));
    ASSERT_EQ(maskView.Width(), 640);
    EXPECT_TRUE(AllBlack(maskView));
}

TEST_F(TickFixture, NoFrameAndWrongSizedFramesChangeNothing) {
    const TBitmap a = Noise(640, 480, 1), b = Noise(640, 480, 2), c = Noise(640, 480, 3);
    source.Push(a);
    source.PushNothing();            // warm-up is not advanced by a missing frame
    source.Push(Noise(320, 240, 9)); // nor by a camera that ignored the chosen size
    source.Push(b);
    source.Push(c);
    for (int i = 0; i < 5; ++i)
        Tick();
    // Of the five entries only a, b and c count: a and b fill the history, then c is shown and
    // pushes a out, leaving c as the newest and b behind it.
    ASSERT_EQ(tick.FrameCount, 2);
    const TBitmap shownBefore = shown, maskBefore = maskView, p1 = tick.PrevBmp1,
                  p2 = tick.PrevBmp2;
    EXPECT_TRUE(SameBytes(p1, Mirrored(c)));
    EXPECT_TRUE(SameBytes(p2, Mirrored(b)));

    source.PushNothing();
    // Each of these two frames is off by a single pixel in one dimension, so width and height must
    // both match exactly.
    source.Push(Noise(641, 480, 9));
    source.Push(Noise(640, 479, 9));
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(SameBytes(shown, shownBefore));
    EXPECT_TRUE(SameBytes(maskView, maskBefore));
    EXPECT_TRUE(SameBytes(tick.PrevBmp1, p1));
    EXPECT_TRUE(SameBytes(tick.PrevBmp2, p2));
}

TEST_F(TickFixture, SteadyTicksShiftTheHistoryAndMaskTheMirroredFrames) {
    std::vector<TBitmap> frames;
    for (std::uint32_t i = 0; i < 6; ++i) {
        // Mostly still, with a changing patch so that masks are neither empty nor full.
        TBitmap f = Filled(640, 480, {90, 90, 90});
        // The patch is 60 wide and moves 40 a frame, so some columns hold it in the middle frame
        // only: with frames 0 to 2 these are 60 to 79 before mirroring, and red differs there by
        // 110, above both thresholds used.
        for (int y = 100; y < 140; ++y)
            for (int x = 40 * static_cast<int>(i); x < 40 * static_cast<int>(i) + 60; ++x)
                test::SetPixel(f, x, y, {200, 30, 30});
        frames.push_back(f);
        source.Push(f);
    }
    Tick();
    Tick();
    for (std::size_t i = 2; i < frames.size(); ++i) {
        const int t = i == 4 ? 25 : 40; // a changed threshold applies from its tick on
        Tick(t);
        TBitmap maskA, maskB;
        // Newest frame first, the same order as the tick's own history.
        MotionMask(Mirrored(frames[i]), Mirrored(frames[i - 1]), Mirrored(frames[i - 2]), t, maskA,
                   maskB);
        ASSERT_TRUE(SameBytes(maskView, maskA)) << i;
        ASSERT_FALSE(AllBlack(maskView)) << i;
        EXPECT_TRUE(SameBytes(tick.PrevBmp1, Mirrored(frames[i])));
        EXPECT_TRUE(SameBytes(tick.PrevBmp2, Mirrored(frames[i - 1])));
    }
}

TEST_F(TickFixture, PicturesHandedOutStayAsTheyWereOnLaterTicks) {
    for (std::uint32_t i = 0; i < 4; ++i)
        source.Push(Noise(640, 480, i));
    for (int i = 0; i < 3; ++i)
        Tick();
    const TBitmap shownCopy = shown, maskCopy = maskView;
    TBitmap keptShown = shown, keptMask = maskView; // share storage with the tick's pictures
    Tick();
    EXPECT_TRUE(SameBytes(keptShown, shownCopy));
    EXPECT_TRUE(SameBytes(keptMask, maskCopy));
}

} // namespace
} // namespace awacam
