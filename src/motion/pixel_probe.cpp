/*
 * Reads one pixel stored as B, G, R into separate values, leaving them untouched when the point is
 * outside the image.
 */
#include "pixel_probe.h"

namespace awacam {

void GetPixelRGB(const TBitmap& bmp, TPoint pt, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B) {
    if (bmp.Width() < 1 || bmp.Height() < 1 || pt.x < 0 || pt.x > bmp.Width() - 1 || pt.y < 0 ||
        pt.y > bmp.Height() - 1)
        return;
    const std::uint8_t* p = bmp.ScanLine(pt.y) + 3 * pt.x;
    B = p[0];
    G = p[1];
    R = p[2];
}

} // namespace awacam
