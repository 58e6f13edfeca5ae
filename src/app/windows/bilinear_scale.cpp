/*
 * Scales in two passes through tables that depend only on the two sizes. Scale has Prepare rebuild
 * the tables when a size changes, sends the part's rows one by one through FPadded and Across into
 * FAcross, then blends pairs of those rows into the output. Across runs the vector form chosen at
 * construction and finishes the row in plain code with the same arithmetic. The work rows belong
 * to the object, so one object serves one Scale call at a time.
 */
#include "bilinear_scale.h"

#include <libyuv.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace awacam {

std::vector<TBilinearScale::TTap> TBilinearScale::Taps(int from, int to) {
    std::vector<TTap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        int first = static_cast<int>(at);
        auto weight = static_cast<int>(std::lround((at - first) * 256));
        // A fraction that rounds up to a whole pixel becomes the next pixel at weight 0, so
        // weights stay within 0 to 255. The next pixel exists, as a position on the last one has
        // no fraction.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        taps[static_cast<std::size_t>(i)] = {first, static_cast<std::uint16_t>(weight)};
    }
    return taps;
}

void TBilinearScale::Prepare(QSize part, QSize size) {
    if (part == FFrom && size == FTo)
        return;
    FFrom = part;
    FTo = size;
    FColumns = Taps(part.width(), size.width());
    FColumnLanes.clear();
    for (const TTap& t : FColumns) {
        // The two weights add up to 256, so a weighed sum is at most 255 * 256, and 65408 with the
        // rounding half: it fits an unsigned 16-bit lane.
        const auto keep = static_cast<std::uint16_t>(256 - t.Weight);
        FColumnLanes.push_back({keep, keep, keep, keep, t.Weight, t.Weight, t.Weight, t.Weight});
    }
    FRows = Taps(part.height(), size.height());
    // One pixel more than the part is wide, as a tap on the last column still reads a next pixel.
    FPadded.resize(static_cast<std::size_t>(part.width()) + 1);
    FAcross.resize(static_cast<std::size_t>(size.width()) * part.height());
}

#if defined(__x86_64__) || defined(__i386__)
#define AWACAM_X86_SCALE 1
#endif

TBilinearScale::TBilinearScale(TForm form) : FForm(form) {
#ifdef AWACAM_X86_SCALE
    // From here on Widest means that AVX2 was found, which Across relies on when it calls
    // AcrossAvx2.
    if (FForm == TForm::Widest)
        FForm = __builtin_cpu_supports("avx2") ? TForm::Widest : TForm::Sse2;
#else
    FForm = TForm::Plain;
#endif
}

#ifdef AWACAM_X86_SCALE
namespace {

// Two pixels' taps, each tap's pixel and the next widened to 16-bit lanes, one pixel to a
// lane, times their weights.
__attribute__((target("avx2"))) inline __m256i Weighed(const std::uint32_t* row, int first0,
                                                       int first1, const std::uint16_t* lanes) {
    const __m128i two =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first0)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first1)));
    return _mm256_mullo_epi16(_mm256_cvtepu8_epi16(two),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes)));
}

} // namespace

// Four pixels a step, weighed two to a register and the halves summed.
__attribute__((target("avx2"))) int TBilinearScale::AcrossAvx2(const std::uint32_t* row,
                                                               std::uint32_t* out) const {
    const int width = FTo.width();
    const TTap* taps = FColumns.data();
    const __m256i half = _mm256_set1_epi16(128);
    int x = 0;
    for (; x + 3 < width; x += 4) {
        // Lane 0 holds pixels x and x + 2, lane 1 pixels x + 1 and x + 3.
        const std::uint16_t* lanes = FColumnLanes[static_cast<std::size_t>(x)].data();
        const __m256i a = Weighed(row, taps[x].First, taps[x + 1].First, lanes);
        // A column has 8 weights, so 16 further on are those of column x + 2.
        const __m256i b = Weighed(row, taps[x + 2].First, taps[x + 3].First, lanes + 16);
        const __m256i sum = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b)), half);
        // The shift is logical, as sums may exceed 32767. The levels are then at most 255, so the
        // pack saturates nothing; its second operand only fills the upper halves, which are not
        // stored.
        const __m256i level = _mm256_packus_epi16(_mm256_srli_epi16(sum, 8), half);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + x),
            _mm_unpacklo_epi32(_mm256_castsi256_si128(level), _mm256_extracti128_si256(level, 1)));
    }
    return x;
}

// Two pixels a step, each channel in a 16-bit lane: a tap's pixel and the next weighed in
// one multiply, the halves summed.
__attribute__((target("sse2"))) int TBilinearScale::AcrossSse2(const std::uint32_t* row,
                                                               std::uint32_t* out) const {
    const int width = FTo.width();
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const auto pair = [&](int at) {
        const auto* pixels =
            reinterpret_cast<const __m128i*>(row + FColumns[static_cast<std::size_t>(at)].First);
        const auto* lanes =
            reinterpret_cast<const __m128i*>(FColumnLanes[static_cast<std::size_t>(at)].data());
        return _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(pixels), zero),
                               _mm_loadu_si128(lanes));
    };
    int x = 0;
    for (; x + 1 < width; x += 2) {
        const __m128i a = pair(x);
        const __m128i b = pair(x + 1);
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), half);
        const __m128i level = _mm_srli_epi16(sum, 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(level, level));
    }
    return x;
}
#endif

void TBilinearScale::Across(const std::uint32_t* row, std::uint32_t* out) const {
    int x = 0;
#ifdef AWACAM_X86_SCALE
    if (FForm == TForm::Widest)
        x = AcrossAvx2(row, out);
    else if (FForm == TForm::Sse2)
        x = AcrossSse2(row, out);
#endif
    // The pixels the vector form left over, or the whole row in the plain form.
    for (; x < FTo.width(); ++x) {
        const TTap& t = FColumns[static_cast<std::size_t>(x)];
        const auto* a = reinterpret_cast<const std::uint8_t*>(row + t.First);
        auto* o = reinterpret_cast<std::uint8_t*>(out + x);
        // a[c + 4] is the same channel of the next pixel. Levels 100 and 200 at weight 64 give
        // (19200 + 12800 + 128) >> 8 = 125.
        for (int c = 0; c < 4; ++c)
            o[c] = static_cast<std::uint8_t>(
                (a[c] * (256 - t.Weight) + a[c + 4] * t.Weight + 128) >> 8);
    }
}

void TBilinearScale::Scale(const QImage& source, QSize part, QSize size, QImage& out) {
    // An image of the right size and format is written in place, so out may wrap another image's
    // memory, as the full-screen view's does.
    if (out.size() != size || out.format() != QImage::Format_RGB32)
        out = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    part = part.boundedTo(source.size());
    if (out.isNull() || part.isEmpty())
        return;
    Prepare(part, size);
    const int width = size.width();
    // Across first, on the fewer source rows; every output row then blends two of them.
    for (int y = 0; y < part.height(); ++y) {
        std::memcpy(FPadded.data(), source.constScanLine(y),
                    static_cast<std::size_t>(part.width()) * 4);
        // The second to last entry is the part's last pixel, as the part is at least one wide
        // here.
        FPadded.back() = FPadded[FPadded.size() - 2];
        Across(FPadded.data(), FAcross.data() + static_cast<std::size_t>(y) * width);
    }
    const int rowBytes = width * 4;
    const auto acrossRow = [&](int y) {
        return reinterpret_cast<const std::uint8_t*>(FAcross.data() +
                                                     static_cast<std::size_t>(y) * width);
    };
    for (int y = 0; y < size.height(); ++y) {
        // On the last row the second row is held to the first, so nothing past FAcross is read.
        // The rows go in as planes of single bytes, width * 4 to a row.
        const TTap& t = FRows[static_cast<std::size_t>(y)];
        // libyuv's row blend rounds and is exact on flat rows.
        libyuv::InterpolatePlane(acrossRow(t.First), rowBytes,
                                 acrossRow(std::min(t.First + 1, part.height() - 1)), rowBytes,
                                 out.scanLine(y), rowBytes, rowBytes, 1, t.Weight);
    }
}

} // namespace awacam
