#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace awacam {

// Bilinear scaling of RGB32 images, pixel centres on pixel centres and edges held, with
// every level exact: a flat area stays its colour. (libyuv's ARGB column filter weighs
// its two pixels 127/128 in all, which darkens white to 253.) It keeps its tables and work
// rows between calls of the same sizes, so scaling every tick allocates nothing.
class TBilinearScale {
public:
    // The vector forms, every one exact alike; Widest is the widest the processor has.
    enum class TForm { Widest, Sse2, Plain };
    explicit TBilinearScale(TForm form = TForm::Widest);

    // The part of source at its top left, of that size, scaled to size into out, which
    // keeps its block while its size stays the same.
    void Scale(const QImage& source, QSize part, QSize size, QImage& out);

private:
    // A sample between source pixel First and the next, the next's weight in 256ths.
    struct TTap {
        int First;
        std::uint16_t Weight;
    };
    static std::vector<TTap> Taps(int from, int to);
    void Prepare(QSize part, QSize size);
    // One source row, padded with its last pixel once more, scaled across into out.
    void Across(const std::uint32_t* row, std::uint32_t* out) const;
    // The leading pixels of a row in vectors; each gives how many it made.
    int AcrossAvx2(const std::uint32_t* row, std::uint32_t* out) const;
    int AcrossSse2(const std::uint32_t* row, std::uint32_t* out) const;

    TForm FForm;

    QSize FFrom;
    QSize FTo;
    std::vector<TTap> FColumns;
    // Each column's two weights, four 16-bit lanes each, as the vector unit takes them.
    std::vector<std::array<std::uint16_t, 8>> FColumnLanes;
    std::vector<TTap> FRows;
    std::vector<std::uint32_t> FPadded;
    // The source rows scaled across, the height of the source.
    std::vector<std::uint32_t> FAcross;
};

} // namespace awacam
