#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace awacam {

// Bilinear scaling of RGB32 images, pixel centres on pixel centres and edges held, with
// every level exact: a flat area stays its colour. (libyuv's ARGB column filter weighs
// its two pixels 127/128 in all, which darkens white to 253.) It keeps its tables and work
// rows between calls of the same sizes, so scaling every tick allocates nothing.
class TBilinearScale {
public:
    // The part of source at its top left, of that size, scaled to size into out, which
    // keeps its block while its size stays the same.
    void Scale(const QImage& source, QSize part, QSize size, QImage& out);

    // A source pixel pair and the second one's weight in 256ths.
    struct TTap {
        int First;
        int Second;
        std::uint32_t Weight;
    };

private:
    void Prepare(QSize part, QSize size);

    QSize FFrom;
    QSize FTo;
    std::vector<TTap> FColumns;
    std::vector<TTap> FRows;
    // The source rows scaled across, the height of the source.
    std::vector<std::uint32_t> FAcross;
    // One source row with each channel in a 16-bit lane.
    std::vector<std::uint64_t> FSpread;
};

} // namespace awacam
