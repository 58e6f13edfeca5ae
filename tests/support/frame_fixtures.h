#pragma once

#include <cstdint>
#include <vector>

#include "bitmaps.h"
#include "frame_image.h"

namespace awacam::test {

// Four flat quadrants of distinct colours, so that a flip, a mirror or swapped channels
// all show: red top left, green top right, blue bottom left, yellowish bottom right.
inline constexpr TRGB QuadrantColours[4] = {
    {200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {180, 180, 60}};
TBitmap Quadrants(int width, int height);

// The picture as a camera would send it in that V4L2 pixel format (BT.601 studio range
// for the YUV ones), with stride bytes per line of the first plane (0: packed) and the
// padding filled with junk.
std::vector<std::uint8_t> EncodeFrame(std::uint32_t fourCC, const TBitmap& picture, int stride = 0);
// TurboJPEG's compression of those pixels (its TJPF_ pixel format and TJSAMP_ subsampling).
std::vector<std::uint8_t> CompressJpeg(const std::uint8_t* pixels, int width, int pitch, int height,
                                       int pixelFormat, int subsampling, int quality,
                                       int flags = 0);
// progressive: several scans with tables between them, as some encoders write.
std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality = 95,
                                     bool progressive = false);

// The largest channel difference to the expected quadrant colour over each quadrant's
// inner part (the borders blur in subsampled and compressed formats). grey: compare
// against the colours' luma.
int QuadrantError(const TBitmap& got, bool grey = false);

} // namespace awacam::test
