#include "jpeg_decode.h"

#include <turbojpeg.h>

#include <memory>

namespace awacam {

namespace {

struct THandleFree {
    void operator()(void* h) const { tjDestroy(h); }
};

// One decompressor per thread: the handle keeps state between calls. A call that fails
// leaves that state stale, and every later call on the handle would fail too (one corrupt
// frame would freeze the picture), so a failed handle is dropped and made anew.
thread_local std::unique_ptr<void, THandleFree> tHandle;

tjhandle Decompressor() {
    if (!tHandle)
        tHandle.reset(tjInitDecompress());
    return tHandle.get();
}

bool Failed() {
    tHandle.reset();
    return false;
}

} // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, int minWidth,
                int minHeight, TBitmap& out) {
    tjhandle tj = Decompressor();
    if (tj == nullptr || data == nullptr || size == 0)
        return false;
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &subsamp,
                            &colorspace) != 0)
        return Failed();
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
    if (tjDecompress2(tj, data, static_cast<unsigned long>(size), out.ScanLine(0), outW,
                      static_cast<int>(out.RowBytes()), outH, TJPF_BGR, flags) != 0)
        return Failed();
    return true;
}

} // namespace awacam
