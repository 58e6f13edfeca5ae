#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "bitmaps.h"
#include "sprite.h"

namespace awacam {
namespace {

using test::Filled;
using test::Noise;
using test::Pixel;
using test::SetPixel;

TEST(FrameImage, FreshImageIsEmptyAndRowsOutsideAreRefused) {
    TBitmap bmp;
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_EQ(bmp.Height(), 0);
    EXPECT_THROW(bmp.ScanLine(0), std::out_of_range);
    bmp.SetSize(4, 3);
    EXPECT_NO_THROW(bmp.ScanLine(2));
    EXPECT_THROW(bmp.ScanLine(3), std::out_of_range);
    EXPECT_THROW(bmp.ScanLine(-1), std::out_of_range);
    const TBitmap& ro = bmp;
    EXPECT_THROW(ro.ScanLine(3), std::out_of_range);
}

TEST(FrameImage, MirrorMovesColumnsAndTwiceIsIdentity) {
    // Odd and even widths, and widths around the 16-pixel blocks of the fast path.
    for (int w : {1, 2, 31, 32, 33, 47, 640}) {
        SCOPED_TRACE(w);
        const TBitmap original = Noise(w, 3, 7);
        TBitmap bmp = original;
        bmp.Mirror();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(Pixel(bmp, x, y), Pixel(original, w - 1 - x, y));
        bmp.Mirror();
        EXPECT_TRUE(test::SameBytes(bmp, original));
    }
}

// The flip made while copying: every width around the fast forms' blocks, a target that
// shares the source's block (the source stays as it was) and an empty source.
TEST(FrameImage, MirroredCopyIsTheFlippedSource) {
    for (int w : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 641}) {
        SCOPED_TRACE(w);
        const TBitmap source = Noise(w, 3, 11);
        TBitmap copy = Filled(5, 5, {1, 2, 3});
        copy.CopyMirrored(source);
        EXPECT_TRUE(test::SameBytes(copy, test::Mirrored(source)));

        TBitmap shared = source;
        shared.CopyMirrored(source);
        EXPECT_TRUE(test::SameBytes(shared, test::Mirrored(source)));
        EXPECT_TRUE(test::SameBytes(source, Noise(w, 3, 11)));
    }
    TBitmap empty, copy = Filled(2, 2, {1, 1, 1});
    copy.CopyMirrored(empty);
    EXPECT_TRUE(copy.Empty());
}

TEST(FrameImage, AssignedCopiesAreIndependent) {
    TBitmap source = Filled(8, 8, {1, 2, 3});
    TBitmap copy;
    copy.Assign(source);
    SetPixel(copy, 0, 0, {9, 9, 9});
    TSprite sprite{1, 1, {50, 60, 70, 255}};
    copy.DrawSprite(sprite, 1, 1);
    copy.Mirror();
    EXPECT_EQ(Pixel(source, 0, 0), (test::TRGB{1, 2, 3}));
    EXPECT_EQ(Pixel(source, 1, 1), (test::TRGB{1, 2, 3}));
    // And the other way round: writing the source leaves the copy alone.
    SetPixel(source, 7, 7, {4, 4, 4});
    EXPECT_NE(Pixel(copy, 0, 7), (test::TRGB{4, 4, 4}));

    TBitmap empty, target = Filled(2, 2, {1, 1, 1});
    target.Assign(empty);
    EXPECT_EQ(target.Width(), 0);
    EXPECT_EQ(target.Height(), 0);
}

// A copy into the target's own block: kept when it is large enough and the target's alone,
// a fresh one when it is shared, and never written through to the source.
TEST(FrameImage, CopyFromFillsTheTargetsOwnBlock) {
    const TBitmap source = Noise(8, 4, 7);
    TBitmap target = Filled(8, 8, {1, 1, 1});
    const std::uint8_t* block = std::as_const(target).ScanLine(0);
    target.CopyFrom(source);
    EXPECT_TRUE(test::SameBytes(target, source));
    EXPECT_EQ(std::as_const(target).ScanLine(0), block);

    TBitmap sharer;
    sharer.Assign(target);
    target.CopyFrom(Filled(8, 4, {5, 5, 5}));
    EXPECT_TRUE(test::SameBytes(sharer, source));
    EXPECT_EQ(Pixel(target, 7, 3), (test::TRGB{5, 5, 5}));

    sharer.CopyFrom(sharer);
    SetPixel(sharer, 0, 0, {9, 9, 9});
    EXPECT_TRUE(test::SameBytes(source, Noise(8, 4, 7)));
    target.CopyFrom(TBitmap());
    EXPECT_TRUE(target.Empty());
    // An empty image with a width has no block, as the source has none; the copy still
    // takes the size.
    TBitmap line;
    line.SetSize(3, 0);
    line.CopyFrom(TBitmap());
    EXPECT_EQ(line.Width(), 0);
}

TEST(FrameImage, MovedFromImageIsEmpty) {
    TBitmap a = Filled(2, 2, {1, 1, 1});
    TBitmap b = std::move(a);
    EXPECT_EQ(a.Width(), 0); // NOLINT(bugprone-use-after-move): the state is the point
    EXPECT_THROW(a.ScanLine(0), std::out_of_range);
    EXPECT_EQ(Pixel(b, 1, 1), (test::TRGB{1, 1, 1}));
}

TEST(FrameImage, AndCombineCoversOnlyTheFieldClippedToBothImages) {
    struct Case {
        int tw, th, sw, sh, ew, eh; // target, source and the expected ANDed extent
    };
    for (const Case c : {Case{800, 600, 800, 600, 640, 480}, Case{640, 480, 640, 480, 640, 480},
                         Case{100, 50, 800, 600, 100, 50}, Case{800, 600, 30, 700, 30, 480}}) {
        SCOPED_TRACE(testing::Message() << c.tw << "x" << c.th << " & " << c.sw << "x" << c.sh);
        TBitmap target = Filled(c.tw, c.th, {0xF0, 0x0F, 0xFF});
        const TBitmap source = Filled(c.sw, c.sh, {0x3C, 0x3C, 0x00});
        target.AndCombine(source);
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                const bool inside = x < c.ew && y < c.eh;
                const test::TRGB expected =
                    inside ? test::TRGB{0x30, 0x0C, 0x00} : test::TRGB{0xF0, 0x0F, 0xFF};
                ASSERT_EQ(Pixel(target, x, y), expected) << x << "," << y;
            }
    }
}

TEST(FrameImage, AndOfMasksIsRedWhereBothAreRed) {
    TBitmap a = Filled(640, 480, test::Black), b = Filled(640, 480, test::Red);
    SetPixel(a, 5, 5, test::Red);
    b.AndCombine(a);
    EXPECT_EQ(Pixel(b, 5, 5), test::Red);
    EXPECT_EQ(Pixel(b, 6, 5), test::Black);
    EXPECT_EQ(Pixel(b, 639, 479), test::Black);
}

TEST(FrameImage, SpriteBlendsByAlphaWithRounding) {
    // One sprite pixel (B, G, R, A) over target (R, G, B) = (100, 200, 0).
    struct Case {
        std::uint8_t a;
        test::TRGB expected;
    };
    // a = 128: (100*127 + 10*128)/255 = 54.8 -> 55; (200*127 + 250*128)/255 = 225.1 -> 225;
    // (0*127 + 255*128)/255 = 128.
    for (const Case c : {Case{0, {100, 200, 0}}, Case{255, {10, 250, 255}},
                         Case{128, {55, 225, 128}}, Case{1, {100, 200, 1}}}) {
        SCOPED_TRACE(int(c.a));
        TBitmap bmp = Filled(1, 1, {100, 200, 0});
        bmp.DrawSprite(TSprite{1, 1, {255, 250, 10, c.a}}, 0, 0);
        EXPECT_EQ(Pixel(bmp, 0, 0), c.expected);
    }
}

TEST(FrameImage, SpriteAtTheCornerCoversExactlyTheLastSquareAndClipsOutside) {
    TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
    sprite.BGRA[3] = 0; // top-left pixel transparent
    TBitmap bmp = Filled(640, 480, {1, 2, 3});
    bmp.DrawSprite(sprite, 608, 448);
    int white = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (Pixel(bmp, x, y) == test::TRGB{255, 255, 255}) {
                ++white;
                ASSERT_TRUE(x >= 608 && y >= 448);
            }
    EXPECT_EQ(white, 32 * 32 - 1);
    EXPECT_EQ(Pixel(bmp, 608, 448), (test::TRGB{1, 2, 3}));

    // Partly and wholly outside: only what falls inside is drawn.
    TBitmap small = Filled(40, 40, {1, 2, 3});
    small.DrawSprite(sprite, 30, -20);
    EXPECT_EQ(Pixel(small, 39, 0), (test::TRGB{255, 255, 255}));
    EXPECT_EQ(Pixel(small, 39, 12), (test::TRGB{1, 2, 3}));
    EXPECT_EQ(Pixel(small, 29, 0), (test::TRGB{1, 2, 3}));
    small.DrawSprite(sprite, -100, 500);
    small.DrawSprite(sprite, 40, 0);
}

TEST(FrameImage, SpriteWithTooLittleDataIsRefused) {
    TBitmap bmp = Filled(4, 4, {1, 2, 3});
    EXPECT_THROW(bmp.DrawSprite(TSprite{2, 2, {0, 0, 0, 255}}, 0, 0), std::invalid_argument);
}

} // namespace
} // namespace awacam
