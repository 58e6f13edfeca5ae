/*
 * Builds and compares test pictures: callers give colours as R, G, B, and SetPixel and Pixel turn
 * them to and from the B, G, R bytes of a TBitmap row.
 */
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "frame_image.h"

namespace awacam::test {

using TRGB = std::array<std::uint8_t, 3>; // R, G, B

// The caller keeps x and y inside the picture. A pixel takes 3 bytes, so x = 2 starts at byte 6 of
// its row.
inline void SetPixel(TBitmap& bmp, int x, int y, TRGB c) {
    std::uint8_t* p = bmp.ScanLine(y) + 3 * x;
    p[0] = c[2];
    p[1] = c[1];
    p[2] = c[0];
}

inline TRGB Pixel(const TBitmap& bmp, int x, int y) {
    const std::uint8_t* p = bmp.ScanLine(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline TBitmap Filled(int w, int h, TRGB c) {
    TBitmap bmp;
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(bmp, x, y, c);
    return bmp;
}

// The same seed gives the same bytes on every run, as the standard fixes mt19937's sequence.
inline TBitmap Noise(int w, int h, std::uint32_t seed) {
    std::mt19937 gen(seed);
    TBitmap bmp;
    bmp.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (std::size_t i = 0; i < bmp.RowBytes(); ++i)
            bmp.ScanLine(y)[i] = static_cast<std::uint8_t>(gen());
    return bmp;
}

inline TBitmap Mirrored(TBitmap bmp) {
    bmp.Mirror();
    return bmp;
}

inline bool SameBytes(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // The loops take their bounds from a alone, which the size check above allows.
    for (int y = 0; y < a.Height(); ++y)
        for (std::size_t i = 0; i < a.RowBytes(); ++i)
            if (a.ScanLine(y)[i] != b.ScanLine(y)[i])
                return false;
    return true;
}

inline constexpr TRGB Red{255, 0, 0};
inline constexpr TRGB Black{0, 0, 0};
inline constexpr TRGB White{255, 255, 255};

} // namespace awacam::test
