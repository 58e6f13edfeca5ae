/*
 * Gives the game tests their 640 x 480 motion masks. BlackMask is the base onto which the other
 * helpers paint red, apart from AllRed, which is filled at once; each call returns a new bitmap
 * that the test may change.
 */
#pragma once

#include <initializer_list>

#include "bitmaps.h"

namespace awacam::test {

struct Px {
    int x;
    int y;
};

// 640 x 480 motion masks: black, with red where the games should see motion.
inline TBitmap BlackMask() {
    return Filled(640, 480, Black);
}
inline TBitmap AllRed() {
    return Filled(640, 480, Red);
}

inline TBitmap RedAt(std::initializer_list<Px> pixels) {
    TBitmap bmp = BlackMask();
    for (const Px& p : pixels)
        SetPixel(bmp, p.x, p.y, Red);
    return bmp;
}

inline TBitmap RedColumn(int x) {
    TBitmap bmp = BlackMask();
    for (int y = 0; y < 480; ++y)
        SetPixel(bmp, x, y, Red);
    return bmp;
}

inline TBitmap RedRow(int y) {
    TBitmap bmp = BlackMask();
    for (int x = 0; x < 640; ++x)
        SetPixel(bmp, x, y, Red);
    return bmp;
}

} // namespace awacam::test
