#pragma once

#include <cstdint>

#include "frame_image.h"

namespace awacam {

struct TPoint {
    int x = 0;
    int y = 0;
};

// Reads pixel pt of bmp into R, G, B; outside the image it writes nothing.
void GetPixelRGB(const TBitmap& bmp, TPoint pt, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);

} // namespace awacam
