#include "jpeg_decode.h"

#include <turbojpeg.h>

#include <memory>

namespace awacam {

namespace {

struct THandleFree {
    void operator()(void* h) const { tjDestroy(h); }
};

} // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, int minWidth,
                int minHeight, TBitmap& out) {
    // A decompressor of its own for each frame: one kept between frames keeps the tables
    // of the last, and a damaged frame that lacks one would be decoded with them instead
    // of refused. Making one costs nothing next to the decode.
    const std::unique_ptr<void, THandleFree> handle(tjInitDecompress());
    tjhandle tj = handle.get();
    if (tj == nullptr || data == nullptr || size == 0)
        return false;
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &subsamp,
                            &colorspace) != 0)
        return false;
    // The header must match the negotiated size before anything is allocated for it.
    if (w != width || h != height)
        return false;

    int factorCount = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&factorCount);
    int outW = w, outH = h;
    for (int i = 0; factors != nullptr && i < factorCount; ++i) {
        const int sw = TJSCALED(w, factors[i]);
        const int sh = TJSCALED(h, factors[i]);
        if (sw >= minWidth && sh >= minHeight && sw <= outW && sh <= outH) {
            outW = sw;
            outH = sh;
        }
    }

    out.SetSize(outW, outH);
    // Rows are contiguous, so the first row starts the whole raster.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    return tjDecompress2(tj, data, static_cast<unsigned long>(size), out.ScanLine(0), outW,
                         static_cast<int>(out.RowBytes()), outH, TJPF_BGR, flags) == 0;
}

} // namespace awacam
