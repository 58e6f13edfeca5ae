/*
 * Builds 640 x 480 motion masks straight in the bitmap's rows: BlackMask clears a frame, and the
 * others set red to 255 on it through SetPixel.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "frame_image.h"

namespace awacam::test {

struct Px {
    int x;
    int y;
};

inline void SetPixel(TBitmap& bmp, int x, int y, std::uint8_t r, std::uint8_t g = 0,
                     std::uint8_t b = 0) {
    // A pixel takes three bytes in the order blue, green, red, so (2, 0) is bytes 6..8 with red in
    // byte 8. x goes straight into the pointer and must lie inside the row.
    std::uint8_t* p = bmp.ScanLine(y) + 3 * x;
    p[0] = b;
    p[1] = g;
    p[2] = r;
}

// A 640 x 480 mask with every pixel still (a fresh size promises no content).
inline TBitmap BlackMask() {
    TBitmap bmp;
    bmp.SetSize(640, 480);
    for (int y = 0; y < 480; ++y) std::memset(bmp.ScanLine(y), 0, bmp.RowBytes());
    return bmp;
}

inline TBitmap RedAt(std::initializer_list<Px> pixels) {
    TBitmap bmp = BlackMask();
    for (const Px& p : pixels) SetPixel(bmp, p.x, p.y, 255);
    return bmp;
}

inline TBitmap AllRed() {
    TBitmap bmp = BlackMask();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) SetPixel(bmp, x, y, 255);
    return bmp;
}

inline TBitmap RedColumn(int x) {
    TBitmap bmp = BlackMask();
    for (int y = 0; y < 480; ++y) SetPixel(bmp, x, y, 255);
    return bmp;
}

inline TBitmap RedRow(int y) {
    TBitmap bmp = BlackMask();
    for (int x = 0; x < 640; ++x) SetPixel(bmp, x, y, 255);
    return bmp;
}

} // namespace awacam::test
