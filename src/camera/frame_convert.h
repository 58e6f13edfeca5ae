#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_image.h"

namespace awacam {

struct TFrameLayout {
    std::uint32_t FourCC = 0; // V4L2 pixel format code
    int Width = 0;
    int Height = 0;
    int Stride = 0; // bytes per line of the first plane as the driver reported it
};

// Converts one captured frame into an upright 24-bit B,G,R picture of layout's size.
// Returns false and leaves out unchanged when the data is corrupt, short or undecodable.
bool ConvertFrame(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                  TBitmap& out);

} // namespace awacam
