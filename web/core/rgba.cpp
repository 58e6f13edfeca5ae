#include "rgba.h"

#include <cstddef>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

namespace awacam {

// Four pixels at a time where WebAssembly SIMD is there: one constant shuffle turns 16
// bytes of R,G,B,A (or B,G,R,X) into 12 of B,G,R or back. The 16-byte accesses on the 3-byte side
// overlap the next four pixels by 4 bytes, so the vector loop stops a block short of the end and
// the rest goes pixel by pixel.

namespace {

// Drops every fourth byte, and with Swap exchanges the first and third of each pixel.
template <bool Swap> void FourToThree(const std::uint8_t* in, int n, std::uint8_t* out) {
    constexpr int First = Swap ? 2 : 0;
    constexpr int Third = Swap ? 0 : 2;
    int i = 0;
#ifdef __wasm_simd128__
    for (; i + 8 <= n; i += 4, in += 16, out += 12) {
        const v128_t v = wasm_v128_load(in);
        // Each store's last 4 bytes are rewritten by the next one.
        wasm_v128_store(out, wasm_i8x16_shuffle(v, v, First, 1, Third, First + 4, 5, Third + 4,
                                                First + 8, 9, Third + 8, First + 12, 13, Third + 12,
                                                0, 0, 0, 0));
    }
#endif
    for (; i < n; ++i, in += 4, out += 3) {
        out[0] = in[First];
        out[1] = in[1];
        out[2] = in[Third];
    }
}

// The same for one row of w pixels, read from its right end; a row's stores stay within it.
template <bool Swap> void FourToThreeMirrored(const std::uint8_t* in, int w, std::uint8_t* out) {
    constexpr int First = Swap ? 2 : 0;
    constexpr int Third = Swap ? 0 : 2;
    int x = 0;
#ifdef __wasm_simd128__
    for (; x + 8 <= w; x += 4, out += 12) {
        const v128_t v = wasm_v128_load(in + 4 * (w - 4 - x));
        wasm_v128_store(out, wasm_i8x16_shuffle(v, v, First + 12, 13, Third + 12, First + 8, 9,
                                                Third + 8, First + 4, 5, Third + 4, First, 1, Third,
                                                0, 0, 0, 0));
    }
#endif
    for (; x < w; ++x, out += 3) {
        const std::uint8_t* pixel = in + 4 * (w - 1 - x);
        out[0] = pixel[First];
        out[1] = pixel[1];
        out[2] = pixel[Third];
    }
}

template <bool Swap> void PictureMirrored(const std::uint8_t* in, int w, int h, std::uint8_t* out) {
    for (int y = 0; y < h; ++y)
        FourToThreeMirrored<Swap>(in + static_cast<std::size_t>(y) * w * 4, w,
                                  out + static_cast<std::size_t>(y) * w * 3);
}

} // namespace

void RgbaToBgrMirrored(const std::uint8_t* rgba, int w, int h, std::uint8_t* bgr) {
    PictureMirrored<true>(rgba, w, h, bgr);
}

void BgrxToBgrMirrored(const std::uint8_t* bgrx, int w, int h, std::uint8_t* bgr) {
    PictureMirrored<false>(bgrx, w, h, bgr);
}

void RgbaToBgr(const std::uint8_t* rgba, int n, std::uint8_t* bgr) {
    FourToThree<true>(rgba, n, bgr);
}

void BgrxToBgr(const std::uint8_t* bgrx, int n, std::uint8_t* bgr) {
    FourToThree<false>(bgrx, n, bgr);
}

void BgrToRgba(const std::uint8_t* bgr, int n, std::uint8_t* rgba) {
    int i = 0;
#ifdef __wasm_simd128__
    const v128_t alpha = wasm_u32x4_splat(0xFF000000u);
    for (; i + 8 <= n; i += 4, bgr += 12, rgba += 16) {
        const v128_t v = wasm_v128_load(bgr);
        wasm_v128_store(rgba, wasm_v128_or(wasm_i8x16_shuffle(v, v, 2, 1, 0, 0, 5, 4, 3, 0, 8, 7, 6,
                                                              0, 11, 10, 9, 0),
                                           alpha));
    }
#endif
    for (; i < n; ++i, bgr += 3, rgba += 4) {
        rgba[0] = bgr[2];
        rgba[1] = bgr[1];
        rgba[2] = bgr[0];
        rgba[3] = 255;
    }
}

void SwapRedBlue(const std::uint8_t* rgba, int n, std::uint8_t* bgra) {
    for (int i = 0; i < n; ++i, rgba += 4, bgra += 4) {
        bgra[0] = rgba[2];
        bgra[1] = rgba[1];
        bgra[2] = rgba[0];
        bgra[3] = rgba[3];
    }
}

} // namespace awacam
