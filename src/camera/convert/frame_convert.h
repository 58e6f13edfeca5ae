#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_image.h"

namespace awacam {

struct TFrameLayout {
    std::uint32_t FourCC = 0; // V4L2 pixel format code
    int Width = 0;
    int Height = 0;
    int Stride = 0; // bytes per line of the first plane as the driver reported it; 0: packed
};

// Converts one captured frame into an upright 24-bit B,G,R picture of layout's size.
// Returns false and leaves out unchanged when the data is corrupt, short or undecodable
// (a JPEG whose header gives another size counts as undecodable).
bool ConvertFrame(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                  TBitmap& out);

// A small upright copy of the frame, stretched to min(maxWidth, width) x
// min(maxHeight, height); JPEG frames are decoded at a reduced scale, which is cheap.
// Same failure rule as ConvertFrame.
bool ConvertPreview(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                    int maxWidth, int maxHeight, TBitmap& out);

// Whether ConvertFrame knows the pixel format.
bool CanConvert(std::uint32_t fourCC);

} // namespace awacam
