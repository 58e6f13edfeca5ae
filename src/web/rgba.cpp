/*
 * Converts n pixels between four-byte and three-byte layouts, swapping red and blue.
 */
#include "rgba.h"

namespace awacam {

void RgbaToBgr(const std::uint8_t* rgba, int n, std::uint8_t* bgr) {
    for (int i = 0; i < n; ++i, rgba += 4, bgr += 3) {
        bgr[0] = rgba[2];
        bgr[1] = rgba[1];
        bgr[2] = rgba[0];
    }
}

void BgrToRgba(const std::uint8_t* bgr, int n, std::uint8_t* rgba) {
    for (int i = 0; i < n; ++i, bgr += 3, rgba += 4) {
        rgba[0] = bgr[2];
        rgba[1] = bgr[1];
        rgba[2] = bgr[0];
        // The source has no alpha, so the pixel becomes opaque.
        rgba[3] = 255;
    }
}

void SwapRedBlue(const std::uint8_t* rgba, int n, std::uint8_t* bgra) {
    for (int i = 0; i < n; ++i, rgba += 4, bgra += 4) {
        // The buffers must be distinct: this write would destroy the red byte read below.
        bgra[0] = rgba[2];
        bgra[1] = rgba[1];
        bgra[2] = rgba[0];
        bgra[3] = rgba[3];
    }
}

} // namespace awacam
