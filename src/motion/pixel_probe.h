#pragma once

#include <cstdint>

#include "frame_image.h"

namespace awacam {

struct TPoint {
    int x = 0;
    int y = 0;
};

// Reads pixel pt of bmp into R, G, B; outside the image it writes nothing. Inline: the
// games call it for every pixel round each bubble.
inline void GetPixelRGB(const TBitmap& bmp, TPoint pt, std::uint8_t& R, std::uint8_t& G,
                        std::uint8_t& B) {
    if (pt.x < 0 || pt.x >= bmp.Width() || pt.y < 0 || pt.y >= bmp.Height())
        return;
    const std::uint8_t* p = bmp.ScanLine(pt.y) + 3 * pt.x;
    B = p[0];
    G = p[1];
    R = p[2];
}

} // namespace awacam
