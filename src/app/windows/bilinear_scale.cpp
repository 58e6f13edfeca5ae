#include "bilinear_scale.h"

#include <libyuv.h>

#include <algorithm>
#include <cmath>

namespace awacam {

namespace {

constexpr std::uint64_t Lanes = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t Half = 0x0080008000800080ull;

// Where each of to positions samples from: centres mapped onto centres, held at the edges.
std::vector<TBilinearScale::TTap> Taps(int from, int to) {
    std::vector<TBilinearScale::TTap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        int first = static_cast<int>(at);
        auto weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1), weight};
    }
    return taps;
}

// B, G, R, X each into a 16-bit lane, so that one multiply weighs all four.
std::uint64_t Spread(std::uint32_t p) {
    return (p & 0x00FF00FFu) | (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

std::uint32_t Gather(std::uint64_t lanes) {
    return static_cast<std::uint32_t>(lanes & 0x00FF00FFu) |
           static_cast<std::uint32_t>((lanes >> 24) & 0xFF00FF00u);
}

} // namespace

void TBilinearScale::Prepare(QSize part, QSize size) {
    if (part == FFrom && size == FTo)
        return;
    FFrom = part;
    FTo = size;
    FColumns = Taps(part.width(), size.width());
    FRows = Taps(part.height(), size.height());
    FAcross.resize(static_cast<std::size_t>(size.width()) * part.height());
    FSpread.resize(static_cast<std::size_t>(part.width()));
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
        const auto* row = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        std::transform(row, row + part.width(), FSpread.begin(), Spread);
        std::uint32_t* across = FAcross.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const TTap& t = FColumns[static_cast<std::size_t>(x)];
            const std::uint64_t mixed =
                FSpread[static_cast<std::size_t>(t.First)] * (256 - t.Weight) +
                FSpread[static_cast<std::size_t>(t.Second)] * t.Weight + Half;
            across[x] = Gather((mixed >> 8) & Lanes);
        }
    }
    const int rowBytes = width * 4;
    for (int y = 0; y < size.height(); ++y) {
        const TTap& t = FRows[static_cast<std::size_t>(y)];
        const auto* first = reinterpret_cast<const std::uint8_t*>(
            FAcross.data() + static_cast<std::size_t>(t.First) * width);
        const auto* second = reinterpret_cast<const std::uint8_t*>(
            FAcross.data() + static_cast<std::size_t>(t.Second) * width);
        // libyuv's row blend rounds and is exact on flat rows.
        libyuv::InterpolatePlane(first, rowBytes, second, rowBytes, out.scanLine(y), rowBytes,
                                 rowBytes, 1, static_cast<int>(t.Weight));
    }
}

} // namespace awacam
