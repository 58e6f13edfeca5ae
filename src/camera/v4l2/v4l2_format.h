#pragma once

#include <linux/videodev2.h>

#include <cstdint>

namespace awacam {

// A capture format to ask for with VIDIOC_S_FMT or VIDIOC_TRY_FMT.
inline v4l2_format CaptureFormat(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height) {
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = width;
    fmt.fmt.pix.height = height;
    fmt.fmt.pix.pixelformat = fourCC;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    return fmt;
}

// Drivers adjust what they cannot do instead of failing, so the answer is checked.
inline bool IsFormat(const v4l2_pix_format& got, std::uint32_t fourCC, std::uint32_t width,
                     std::uint32_t height) {
    return got.pixelformat == fourCC && got.width == width && got.height == height;
}

} // namespace awacam
