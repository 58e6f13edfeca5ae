#pragma once

#include <cstdint>
#include <string>

namespace awacam {

// The four characters of a V4L2 pixel format code, e.g. "YUYV".
std::string FourCCText(std::uint32_t fourCC);

// Bits per pixel of a format the dialog offers; 0 for one it does not know.
int FormatBitCount(std::uint32_t fourCC);

// The dialog's line for a format, in the wording users know from the capture
// dialogs of other systems, e.g.
// "Major Type: Video - Sub Type: YUY2 Format: VideoInfo YUY2 640X480, 16 bits".
std::string DescribeFormat(std::uint32_t fourCC, int width, int height);

} // namespace awacam
