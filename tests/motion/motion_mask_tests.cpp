/*
 * Checks the arithmetic that finds moving pixels, from single pixel reads through row functions to
 * masks of whole frames. Expected results come from simpler forms: the scalar row functions are
 * held against the vector ones, and MotionMask against TMotionTracker, which has to give the same
 * bytes. The tracker keeps state between calls, so its tests follow an order: compute with a frame
 * and its two predecessors, call Shifted(), then compute again with the frames moved one place on.
 * Random rows come from fixed seeds, so a mismatch can be repeated.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "bitmaps.h"
#include "diff_bitmap.h"
#include "motion_rows.h"
#include "motion_tracker.h"
#include "pixel_probe.h"

namespace awacam {
namespace {

using test::Filled;
using test::Pixel;
using test::SetPixel;
using test::TRGB;

// Each outside point is one step past a single edge of the 640 x 480 image. The outputs start as
// 7, 8, 9, so a read that cleared them instead of leaving them alone would show.
TEST(PixelProbe, ReadsInsideAndWritesNothingOutside) {
    TBitmap mask = Filled(640, 480, test::Black);
    SetPixel(mask, 639, 479, {1, 2, 3});
    for (TPoint pt : {TPoint{-1, 0}, TPoint{640, 0}, TPoint{0, -1}, TPoint{0, 480}}) {
        std::uint8_t r = 7, g = 8, b = 9;
        GetPixelRGB(mask, pt, r, g, b);
        EXPECT_EQ((TRGB{r, g, b}), (TRGB{7, 8, 9})) << pt.x << "," << pt.y;
    }
    std::uint8_t r = 7, g = 8, b = 9;
    GetPixelRGB(mask, {639, 479}, r, g, b);
    EXPECT_EQ((TRGB{r, g, b}), (TRGB{1, 2, 3}));

    TBitmap empty;
    // r still holds 1 from the read above, so it is set again before checking that (0, 0) of an
    // empty image counts as outside.
    r = 7;
    GetPixelRGB(empty, {0, 0}, r, g, b);
    EXPECT_EQ(r, 7);
}

// One pixel through three frames F2, F1, F0 at threshold 40.
struct ThreeFrameCase {
    // Also becomes the test's name, so it has to be unique in the list and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    TRGB f2, f1, f0;
    bool moved;
};

// Without it the test names would carry the case's raw bytes, pointer and padding included.
void PrintTo(const ThreeFrameCase& c, std::ostream* os) {
    // The channels are bytes, which a stream would print as characters; int{} makes them numbers.
    auto rgb = [os](const char* label, TRGB p) {
        *os << label << ' ' << int{p[0]} << ',' << int{p[1]} << ',' << int{p[2]} << ' ';
    };
    rgb("F2", c.f2);
    rgb("F1", c.f1);
    rgb("F0", c.f0);
    *os << (c.moved ? "moved" : "still");
}

class ThreeFrameRule : public testing::TestWithParam<ThreeFrameCase> {};

// Only pixel (320, 240) differs between the frames, so its neighbour has to stay black in every
// case. A pixel is marked when F1 is more than t away from F2 and also from F0: steady_change
// steps red by 100 twice and is marked, while only_f2_to_f1 has no second step and is not.
TEST_P(ThreeFrameRule, MarksWhereTheMiddleFrameDiffersFromBoth) {
    const ThreeFrameCase& c = GetParam();
    const int t = 40;
    TBitmap f2 = Filled(640, 480, {50, 50, 50}), f1 = f2, f0 = f2;
    SetPixel(f2, 320, 240, c.f2);
    SetPixel(f1, 320, 240, c.f1);
    SetPixel(f0, 320, 240, c.f0);
    TBitmap maskA, maskB;
    MotionMask(f0, f1, f2, t, maskA, maskB);
    EXPECT_EQ(Pixel(maskA, 320, 240), c.moved ? test::Red : test::Black);
    EXPECT_EQ(Pixel(maskA, 321, 240), test::Black);

    // The tick's incremental form gives the same mask, first time and on reuse.
    TMotionTracker tracker;
    TBitmap mask, current = test::Mirrored(f0); // the tracker mirrors it back
    tracker.MirrorAndCompute(current, f1, f2, t, mask);
    EXPECT_TRUE(test::SameBytes(mask, maskA));
}

// exactly_t and t_plus_1 fix the comparison as strict: 90 - 50 = 40 is still, 91 - 50 = 41 has
// moved. blue_then_red shows that the two differences may lie in different channels, and
// downward_blip that a drop from 255 to 0 counts like a rise.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreeFrameRule,
    testing::Values(
        ThreeFrameCase{"identical", {50, 50, 50}, {50, 50, 50}, {50, 50, 50}, false},
        ThreeFrameCase{"exactly_t", {50, 50, 50}, {90, 50, 50}, {50, 50, 50}, false},
        ThreeFrameCase{"t_plus_1", {50, 50, 50}, {91, 50, 50}, {50, 50, 50}, true},
        ThreeFrameCase{"only_f1_to_f0", {50, 50, 50}, {50, 50, 50}, {200, 50, 50}, false},
        ThreeFrameCase{"only_f2_to_f1", {50, 50, 50}, {200, 50, 50}, {200, 50, 50}, false},
        ThreeFrameCase{"blue_then_red", {50, 50, 0}, {50, 50, 100}, {150, 50, 100}, true},
        ThreeFrameCase{"blip_in_f1", {50, 50, 50}, {50, 0, 50}, {50, 50, 50}, true},
        ThreeFrameCase{"downward_blip", {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, true},
        ThreeFrameCase{"steady_change", {0, 0, 0}, {100, 0, 0}, {200, 0, 0}, true}),
    [](const auto& info) { return info.param.name; });

// One missing column is enough for a refusal, whether the second input or the output lacks it. The
// untouched pixel of out shows that the sizes are checked before writing starts.
TEST(DiffBitmap, RefusesImagesSmallerThanTheFirst) {
    const TBitmap a = Filled(10, 10, test::Black);
    TBitmap small = Filled(9, 10, test::Black), out = Filled(10, 10, {1, 1, 1});
    EXPECT_THROW(DiffBitmap(a, small, out, 40), std::invalid_argument);
    EXPECT_THROW(DiffBitmap(a, a, small, 40), std::invalid_argument);
    EXPECT_EQ(Pixel(out, 0, 0), (TRGB{1, 1, 1}));
    // Larger is fine: only A's extent is written.
    TBitmap big = Filled(12, 12, {1, 1, 1});
    // big is second input and output at once, so each pixel has to be read before it is
    // overwritten. At threshold 0 the difference of 1 between black and {1, 1, 1} already counts.
    DiffBitmap(a, big, big, 0);
    EXPECT_EQ(Pixel(big, 9, 9), test::Red);
    EXPECT_EQ(Pixel(big, 11, 11), (TRGB{1, 1, 1}));
}

// Every form the processor has, held against the plain one on random rows of widths around
// the block sizes and on thresholds at and past the byte range.
TEST(MotionRows, FastFormsMatchThePlainOnes) {
    struct TForm {
        const char* name;
        bool available;
        void (*mirror)(std::uint8_t*, int);
        void (*diff)(const std::uint8_t*, const std::uint8_t*, int, int, std::uint8_t*);
        void (*mask)(const std::uint8_t*, const std::uint8_t*, int, std::uint8_t*);
        // Set for the forms that are only held to thresholds 0 to 255; the dispatching functions
        // must also give the plain result for -1 and 300.
        bool byteThresholdsOnly;
    };
    // An entry may borrow a function from another set, as avx2 does with ssse3::MaskRow, so each
    // entry covers all three steps.
    const std::vector<TForm> forms = {
        {"dispatch", true, MirrorRow, DiffFlagsRow, MaskRow, false},
#ifdef AWACAM_X86_ROWS
        {"ssse3", ssse3::Available(), ssse3::MirrorRow, ssse3::DiffFlagsRow, ssse3::MaskRow, true},
        {"avx2", avx2::Available(), avx2::MirrorRow, avx2::DiffFlagsRow, ssse3::MaskRow, true},
        {"avx512", avx512::Available(), avx2::MirrorRow, avx512::DiffFlagsRow, avx512::MaskRow,
         true},
#endif
#ifdef AWACAM_WASM_ROWS
        {"simd128", true, simd128::MirrorRow, simd128::DiffFlagsRow, simd128::MaskRow, true},
#endif
    };
    // One generator serves all forms in turn, so the bytes a form sees also depend on which forms
    // before it were available.
    std::mt19937 gen(42);
    for (const TForm& form : forms) {
        // Running a form whose instructions the processor lacks would stop the whole test program,
        // so it is skipped before its first call.
        if (!form.available) {
            std::printf("%s: not on this processor\n", form.name);
            continue;
        }
        for (int w : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 95, 127, 128, 129, 192, 641}) {
            std::vector<std::uint8_t> a(3 * w), b(3 * w);
            for (auto& v : a)
                v = static_cast<std::uint8_t>(gen());
            // Each byte of b is a's byte moved by -40 to 40 and wrapped to 8 bits. Most
            // differences thus lie near the thresholds 20, 39 and 40, while a wrapped one is
            // large: 250 + 40 becomes 34, a difference of 216.
            for (std::size_t i = 0; i < b.size(); ++i)
                b[i] = static_cast<std::uint8_t>(a[i] + static_cast<int>(gen() % 81) - 40);
            for (int t : {-1, 0, 20, 39, 40, 59, 254, 255, 300}) {
                if (form.byteThresholdsOnly && (t < 0 || t > 255))
                    continue;
                SCOPED_TRACE(testing::Message() << form.name << " w=" << w << " t=" << t);
                std::vector<std::uint8_t> fast(w), plain(w);
                form.diff(a.data(), b.data(), w, t, fast.data());
                scalar::DiffFlagsRow(a.data(), b.data(), w, t, plain.data());
                ASSERT_EQ(fast, plain);

                std::vector<std::uint8_t> other(w), outFast(3 * w), outPlain(3 * w);
                for (auto& v : other)
                    v = (gen() & 1) ? 0xFF : 0;
                // Both calls get equal flags, as the assertion above has just established, so a
                // mismatch here belongs to the mask step alone.
                form.mask(fast.data(), other.data(), w, outFast.data());
                scalar::MaskRow(plain.data(), other.data(), w, outPlain.data());
                ASSERT_EQ(outFast, outPlain);
            }
            std::vector<std::uint8_t> fast = a, plain = a;
            form.mirror(fast.data(), w);
            scalar::MirrorRow(plain.data(), w);
            ASSERT_EQ(fast, plain) << form.name << " w=" << w;
        }
    }
}

// The mirrored copy of every form against the plain flip in place, on rows of widths around
// the block sizes; nothing past the row is written.
TEST(MotionRows, FastMirroredCopiesMatchThePlainFlip) {
    struct TForm {
        const char* name;
        bool available;
        void (*copy)(const std::uint8_t*, std::uint8_t*, int);
    };
    const std::vector<TForm> forms = {
        {"dispatch", true, MirrorCopyRow},
        {"scalar", true, scalar::MirrorCopyRow},
#ifdef AWACAM_X86_ROWS
        {"ssse3", ssse3::Available(), ssse3::MirrorCopyRow},
        {"avx2", avx2::Available(), avx2::MirrorCopyRow},
        {"avx512", avx512::Available(), avx512::MirrorCopyRow},
#endif
#ifdef AWACAM_WASM_ROWS
        {"simd128", true, simd128::MirrorCopyRow},
#endif
    };
    std::mt19937 gen(7);
    for (const TForm& form : forms) {
        if (!form.available)
            continue;
        for (int w : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 95, 127, 128, 129, 192, 641}) {
            std::vector<std::uint8_t> row(3 * w);
            for (auto& v : row)
                v = static_cast<std::uint8_t>(gen());
            // One spare pixel of 0xAB follows the row. At w = 0 it is the whole buffer, and the
            // copy has to leave it as it is.
            std::vector<std::uint8_t> copy(3 * w + 3, 0xAB);
            form.copy(row.data(), copy.data(), w);
            // The source is flipped in place only after the copy has been taken from it; done
            // earlier, the copy would turn it back.
            scalar::MirrorRow(row.data(), w);
            EXPECT_EQ(std::vector<std::uint8_t>(copy.begin(), copy.end() - 3), row)
                << form.name << " w=" << w;
            EXPECT_EQ(copy.back(), 0xAB) << form.name << " wrote past the row, w=" << w;
        }
    }
}

// Compute takes an F0 mirrored already and says when each row is done; its masks are
// MirrorAndCompute's.
TEST(MotionTracker, ComputeOnAMirroredFrameGivesTheSameMasks) {
    std::vector<TBitmap> frames;
    for (std::uint32_t i = 0; i < 5; ++i)
        frames.push_back(test::Noise(70, 6, i));
    // Each tracker carries its own history, so the two ways of computing need one each to be
    // compared.
    TMotionTracker mirroring, given;
    for (std::size_t i = 2; i < frames.size(); ++i) {
        TBitmap expected, mask, current = frames[i];
        mirroring.MirrorAndCompute(current, frames[i - 1], frames[i - 2], 60, expected);
        // The rows reported must be 0 to 5, each once and in rising order, also on the later ticks
        // where earlier work may be reused.
        std::vector<int> rows;
        given.Compute(test::Mirrored(frames[i]), frames[i - 1], frames[i - 2], 60, mask,
                      [&](int y) { rows.push_back(y); });
        mirroring.Shifted();
        given.Shifted();
        ASSERT_TRUE(test::SameBytes(mask, expected)) << i;
        EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(MotionTracker, ReuseGivesTheSameMasksAsComputingAfresh) {
    // Frames flow through a history as the tick moves it; the threshold changes midway.
    std::vector<TBitmap> frames;
    for (std::uint32_t i = 0; i < 7; ++i)
        frames.push_back(test::Noise(64, 8, i));
    TMotionTracker tracker;
    for (std::size_t i = 2; i < frames.size(); ++i) {
        // The switch comes at i = 4, right after a Shifted(). Flags kept from i = 3 were made with
        // threshold 40 and would give a wrong mask at 100, so they must not be carried over.
        const int t = i < 4 ? 40 : 100;
        TBitmap mask, maskA, maskB, current = test::Mirrored(frames[i]);
        tracker.MirrorAndCompute(current, frames[i - 1], frames[i - 2], t, mask);
        // Promises that the next call's F1 and F2 are this call's F0 and F1, which is what lets
        // the tracker reuse their comparison.
        tracker.Shifted();
        MotionMask(frames[i], frames[i - 1], frames[i - 2], t, maskA, maskB);
        ASSERT_TRUE(test::SameBytes(mask, maskA)) << i;
    }
    // Without Shifted() the next frames may be any, so nothing is reused.
    TMotionTracker unshifted;
    // The first call compares frames 1, 5 and 4, the second 0, 3 and 6. Flags left from frames 1
    // and 5 would be wrong for 3 and 6, so the second mask shows that everything was computed
    // anew.
    TBitmap mask, maskA, maskB, current = test::Mirrored(frames[1]);
    unshifted.MirrorAndCompute(current, frames[5], frames[4], 100, mask);
    current = test::Mirrored(frames[0]);
    unshifted.MirrorAndCompute(current, frames[3], frames[6], 100, mask);
    MotionMask(frames[0], frames[3], frames[6], 100, maskA, maskB);
    EXPECT_TRUE(test::SameBytes(mask, maskA));
}

// Only F2 is narrower, by one column, so comparing the sizes of F0 and F1 alone would not notice
// it.
TEST(MotionTracker, RefusesFramesOfDifferentSizes) {
    TMotionTracker tracker;
    TBitmap mask, current = Filled(4, 4, test::Black);
    EXPECT_THROW(tracker.MirrorAndCompute(current, Filled(4, 4, test::Black),
                                          Filled(3, 4, test::Black), 40, mask),
                 std::invalid_argument);
}

} // namespace
} // namespace awacam
