// Feeds arbitrary bytes to the frame converters as every pixel format they take.
// Input: byte 0 picks the format, bytes 1-2 the size, byte 3 the stride; the rest is the
// frame. Byte 0 from 0x80 on takes the camera's own 640 x 480 instead of bytes 1-2, with
// lines of one to four bytes a pixel. For JPEG, odd byte 1 takes the size from the JPEG
// header instead, so that the decoder gets past its size check.
#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "frame_convert.h"

namespace {

constexpr std::uint32_t kFormats[] = {
    V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG,   V4L2_PIX_FMT_YUYV,  V4L2_PIX_FMT_UYVY,
    V4L2_PIX_FMT_NV12,  V4L2_PIX_FMT_YUV420, V4L2_PIX_FMT_RGB24, V4L2_PIX_FMT_BGR24,
    V4L2_PIX_FMT_GREY,  V4L2_PIX_FMT_H264,
};

bool JpegHeaderSize(const std::uint8_t* data, std::size_t size, int& w, int& h) {
    static tjhandle tj = tjInitDecompress();
    int subsamp = 0, colorspace = 0;
    return tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h, &subsamp,
                               &colorspace) == 0 &&
           w <= 1024 && h <= 1024;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    awacam::TFrameLayout layout;
    layout.FourCC = kFormats[(data[0] & 0x7f) % std::size(kFormats)];
    if (data[0] & 0x80) {
        layout.Width = 640;
        layout.Height = 480;
        layout.Stride =
            (data[3] & 0x80) ? 640 * (1 + (data[3] & 3)) + (data[3] >> 2 & 0x1f) * 16 : 0;
    } else {
        layout.Width = 1 + data[1] % 96;
        layout.Height = 1 + data[2] % 96;
        layout.Stride = (data[3] & 0x80) ? (data[3] & 0x7f) * 3 : 0;
    }
    const std::uint8_t* frame = data + 4;
    const std::size_t frameSize = size - 4;
    const bool jpeg = layout.FourCC == V4L2_PIX_FMT_MJPEG || layout.FourCC == V4L2_PIX_FMT_JPEG;
    if (jpeg && (data[1] & 1) && !JpegHeaderSize(frame, frameSize, layout.Width, layout.Height))
        return 0;

    awacam::TBitmap out;
    if (awacam::ConvertFrame(layout, frame, frameSize, out) &&
        (out.Width() != layout.Width || out.Height() != layout.Height))
        std::abort();
    awacam::TBitmap preview;
    const int maxW = 1 + data[2] % 64, maxH = 1 + data[1] % 48;
    if (awacam::ConvertPreview(layout, frame, frameSize, maxW, maxH, preview) &&
        (preview.Width() > maxW || preview.Height() > maxH))
        std::abort();
    return 0;
}
