#include "bilinear_scale.h"

#include <libyuv.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace awacam {

std::vector<TBilinearScale::TTap> TBilinearScale::Taps(int from, int to) {
    std::vector<TTap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        int first = static_cast<int>(at);
        auto weight = static_cast<int>(std::lround((at - first) * 256));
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
        const auto keep = static_cast<std::uint16_t>(256 - t.Weight);
        FColumnLanes.push_back({keep, keep, keep, keep, t.Weight, t.Weight, t.Weight, t.Weight});
    }
    FRows = Taps(part.height(), size.height());
    FPadded.resize(static_cast<std::size_t>(part.width()) + 1);
    FAcross.resize(static_cast<std::size_t>(size.width()) * part.height());
}

void TBilinearScale::Across(const std::uint32_t* row, std::uint32_t* out) const {
    const int width = FTo.width();
    int x = 0;
#if defined(__SSE2__)
    // Two pixels a step, each channel in a 16-bit lane: a tap's pixel and the next weighed
    // in one multiply, the halves summed.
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
    for (; x + 1 < width; x += 2) {
        const __m128i a = pair(x);
        const __m128i b = pair(x + 1);
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), half);
        const __m128i level = _mm_srli_epi16(sum, 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(level, level));
    }
#endif
    for (; x < width; ++x) {
        const TTap& t = FColumns[static_cast<std::size_t>(x)];
        const auto* a = reinterpret_cast<const std::uint8_t*>(row + t.First);
        auto* o = reinterpret_cast<std::uint8_t*>(out + x);
        for (int c = 0; c < 4; ++c)
            o[c] = static_cast<std::uint8_t>(
                (a[c] * (256 - t.Weight) + a[c + 4] * t.Weight + 128) >> 8);
    }
}

void TBilinearScale::Scale(const QImage& source, QSize part, QSize size, QImage& out) {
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
        FPadded.back() = FPadded[FPadded.size() - 2];
        Across(FPadded.data(), FAcross.data() + static_cast<std::size_t>(y) * width);
    }
    const int rowBytes = width * 4;
    const auto acrossRow = [&](int y) {
        return reinterpret_cast<const std::uint8_t*>(FAcross.data() +
                                                     static_cast<std::size_t>(y) * width);
    };
    for (int y = 0; y < size.height(); ++y) {
        const TTap& t = FRows[static_cast<std::size_t>(y)];
        // libyuv's row blend rounds and is exact on flat rows.
        libyuv::InterpolatePlane(acrossRow(t.First), rowBytes,
                                 acrossRow(std::min(t.First + 1, part.height() - 1)), rowBytes,
                                 out.scanLine(y), rowBytes, rowBytes, 1, t.Weight);
    }
}

} // namespace awacam
