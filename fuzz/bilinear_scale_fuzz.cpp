// Scales a part of an image of any size to any size with one scaler kept from one input
// to the next, as the full-screen view keeps its own, and compares the result with a
// plain two-dimensional bilinear sample worked out in floating point: each channel within
// one level (two roundings on the way), exact where the four pixels it blends agree.
// Input: bytes 0-5 the source size, the part and the output size; the rest, repeated,
// the source's pixels.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "bilinear_scale.h"

namespace {

// Where output pixel i samples the source: pixel centres on pixel centres, held at the
// edges; the position's fraction as the scaler's 256ths.
struct TSample {
    int First, Next;
    double Weight;
};

TSample Sample(int i, int from, int to) {
    const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
    int first = static_cast<int>(at);
    double weight = std::lround((at - first) * 256) / 256.0;
    if (weight == 1.0) {
        ++first;
        weight = 0;
    }
    return {first, std::min(first + 1, from - 1), weight};
}

int Channel(QRgb pixel, int c) {
    return static_cast<int>(pixel >> (8 * c) & 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7)
        return 0;
    const QSize sourceSize(1 + data[0] % 48, 1 + data[1] % 48);
    // The part may reach past the source; the scaler holds it to the source.
    const QSize part(1 + data[2] % 56, 1 + data[3] % 56);
    const QSize to(data[4] % 120, data[5] % 120);
    QImage source(sourceSize, QImage::Format_RGB32);
    const std::uint8_t* bytes = data + 6;
    const std::size_t count = size - 6;
    std::size_t next = 0;
    for (int y = 0; y < source.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x, next += 3)
            row[x] =
                qRgb(bytes[next % count], bytes[(next + 1) % count], bytes[(next + 2) % count]);
    }

    static awacam::TBilinearScale scaler;
    static QImage out;
    scaler.Scale(source, part, to, out);
    if (to.isEmpty()) {
        if (!out.isNull())
            std::abort();
        return 0;
    }
    if (out.size() != to || out.format() != QImage::Format_RGB32)
        std::abort();
    const QSize from = part.boundedTo(sourceSize);
    for (int y = 0; y < to.height(); ++y) {
        const TSample sy = Sample(y, from.height(), to.height());
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(sy.First));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(sy.Next));
        const auto* got = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < to.width(); ++x) {
            const TSample sx = Sample(x, from.width(), to.width());
            for (int c = 0; c < 3; ++c) {
                const int p[4] = {Channel(top[sx.First], c), Channel(top[sx.Next], c),
                                  Channel(bottom[sx.First], c), Channel(bottom[sx.Next], c)};
                const double upper = p[0] + (p[1] - p[0]) * sx.Weight;
                const double lower = p[2] + (p[3] - p[2]) * sx.Weight;
                const double want = upper + (lower - upper) * sy.Weight;
                const int level = Channel(got[x], c);
                const bool flat = p[0] == p[1] && p[1] == p[2] && p[2] == p[3];
                if (flat ? level != p[0] : std::abs(level - want) > 1.0)
                    std::abort();
            }
        }
    }
    return 0;
}
