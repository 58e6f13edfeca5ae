#include "frame_convert.h"

#include <linux/videodev2.h>

#include <libyuv.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "jpeg_decode.h"

namespace awacam {

namespace {

// Larger than any camera frame; keeps every size product far from overflow.
constexpr int kMaxSide = 16384;

using TSize = std::size_t;

bool IsJpeg(std::uint32_t fourCC) {
    return fourCC == V4L2_PIX_FMT_MJPEG || fourCC == V4L2_PIX_FMT_JPEG;
}

// Bytes one row of the first plane needs at least.
TSize MinRowBytes(std::uint32_t fourCC, TSize w) {
    switch (fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY:
        return (w + 1) / 2 * 4;
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
        return w * 3;
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_YUV420: // even, so that the half-width chroma lines fit
        return (w + 1) / 2 * 2;
    default: // GREY
        return w;
    }
}

// The bytes a frame of this layout reads, or 0 when the layout itself is unusable.
TSize NeededBytes(std::uint32_t fourCC, TSize w, TSize h, TSize stride) {
    const TSize lastRow = stride * (h - 1) + MinRowBytes(fourCC, w);
    const TSize chromaRows = (h + 1) / 2;
    switch (fourCC) {
    case V4L2_PIX_FMT_NV12:
        // Interleaved U,V plane with the luma stride.
        return stride * h + stride * (chromaRows - 1) + (w + 1) / 2 * 2;
    case V4L2_PIX_FMT_YUV420: {
        // Two quarter planes, each with half the luma stride.
        const TSize cstride = stride / 2;
        if (cstride < (w + 1) / 2)
            return 0;
        return stride * h + cstride * chromaRows + cstride * (chromaRows - 1) + (w + 1) / 2;
    }
    default:
        return lastRow;
    }
}

void ConvertPacked(std::uint32_t fourCC, const std::uint8_t* src, int stride, int w, int h,
                   TBitmap& dst) {
    const int dstStride = static_cast<int>(dst.RowBytes());
    std::uint8_t* out = dst.ScanLine(0);
    switch (fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY: {
        // No direct 4:2:2 to 24-bit call; go through one ARGB row at a time.
        thread_local std::vector<std::uint8_t> argb;
        argb.resize(static_cast<TSize>(w) * 4);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = src + static_cast<TSize>(stride) * y;
            if (fourCC == V4L2_PIX_FMT_YUYV)
                libyuv::YUY2ToARGB(row, stride, argb.data(), w * 4, w, 1);
            else
                libyuv::UYVYToARGB(row, stride, argb.data(), w * 4, w, 1);
            libyuv::ARGBToRGB24(argb.data(), w * 4, out + static_cast<TSize>(dstStride) * y,
                                dstStride, w, 1);
        }
        break;
    }
    case V4L2_PIX_FMT_NV12:
        libyuv::NV12ToRGB24(src, stride, src + static_cast<TSize>(stride) * h, stride, out,
                            dstStride, w, h);
        break;
    case V4L2_PIX_FMT_YUV420: {
        const int cstride = stride / 2;
        const std::uint8_t* u = src + static_cast<TSize>(stride) * h;
        const std::uint8_t* v = u + static_cast<TSize>(cstride) * ((h + 1) / 2);
        libyuv::I420ToRGB24(src, stride, u, cstride, v, cstride, out, dstStride, w, h);
        break;
    }
    case V4L2_PIX_FMT_RGB24: // R,G,B in memory: libyuv calls that RAW
        libyuv::RAWToRGB24(src, stride, out, dstStride, w, h);
        break;
    case V4L2_PIX_FMT_BGR24: // already B,G,R
        for (int y = 0; y < h; ++y)
            std::memcpy(out + static_cast<TSize>(dstStride) * y,
                        src + static_cast<TSize>(stride) * y, static_cast<TSize>(w) * 3);
        break;
    case V4L2_PIX_FMT_GREY:
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* s = src + static_cast<TSize>(stride) * y;
            std::uint8_t* d = out + static_cast<TSize>(dstStride) * y;
            for (int x = 0; x < w; ++x, d += 3)
                d[0] = d[1] = d[2] = s[x];
        }
        break;
    }
}

// Every check comes before out is touched, so a refused frame leaves it as it was.
bool ConvertRaw(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                TBitmap& out) {
    const TSize w = static_cast<TSize>(layout.Width);
    const TSize h = static_cast<TSize>(layout.Height);
    const TSize minRow = MinRowBytes(layout.FourCC, w);
    const TSize stride = layout.Stride == 0 ? minRow : static_cast<TSize>(layout.Stride);
    if (layout.Stride < 0 || stride < minRow || stride > static_cast<TSize>(kMaxSide) * 4)
        return false;
    const TSize needed = NeededBytes(layout.FourCC, w, h, stride);
    if (needed == 0 || size < needed)
        return false;
    out.SetSize(layout.Width, layout.Height);
    ConvertPacked(layout.FourCC, data, static_cast<int>(stride), layout.Width, layout.Height, out);
    return true;
}

bool UsableLayout(const TFrameLayout& layout, const std::uint8_t* data) {
    return data != nullptr && CanConvert(layout.FourCC) && layout.Width > 0 && layout.Height > 0 &&
           layout.Width <= kMaxSide && layout.Height <= kMaxSide;
}

// A decode that fails may have written part of its picture, so JPEG frames are decoded
// into a block kept per thread and handed over by swapping: the caller's picture changes
// only on success, and its previous block is the next decode's, so a steady stream
// allocates nothing. Previews come between frames at another size: they keep their own.
TBitmap& Work(bool preview) {
    thread_local TBitmap work[2];
    return work[preview ? 1 : 0];
}

// Nearest-pixel stretch; enough for a thumbnail.
void Shrink(const TBitmap& src, int w, int h, TBitmap& out) {
    out.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = src.ScanLine(
            static_cast<int>((static_cast<long long>(y) * 2 + 1) * src.Height() / (2LL * h)));
        std::uint8_t* d = out.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const long long sx = (static_cast<long long>(x) * 2 + 1) * src.Width() / (2LL * w);
            std::memcpy(d + x * 3, s + sx * 3, 3);
        }
    }
}

} // namespace

bool CanConvert(std::uint32_t fourCC) {
    switch (fourCC) {
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY:
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_YUV420:
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
    case V4L2_PIX_FMT_GREY:
        return true;
    default:
        return false;
    }
}

bool ConvertFrame(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                  TBitmap& out) {
    if (!UsableLayout(layout, data))
        return false;
    if (!IsJpeg(layout.FourCC))
        return ConvertRaw(layout, data, size, out);
    TBitmap& work = Work(false);
    if (!DecodeJpeg(data, size, layout.Width, layout.Height, layout.Width, layout.Height, work))
        return false;
    out.Swap(work);
    return true;
}

bool ConvertPreview(const TFrameLayout& layout, const std::uint8_t* data, std::size_t size,
                    int maxWidth, int maxHeight, TBitmap& out) {
    if (!UsableLayout(layout, data) || maxWidth <= 0 || maxHeight <= 0)
        return false;
    const int w = std::min(maxWidth, layout.Width);
    const int h = std::min(maxHeight, layout.Height);
    TBitmap& full = Work(true);
    const bool ok = IsJpeg(layout.FourCC)
                        ? DecodeJpeg(data, size, layout.Width, layout.Height, w, h, full)
                        : ConvertRaw(layout, data, size, full);
    if (!ok)
        return false;
    Shrink(full, w, h, out);
    return true;
}

} // namespace awacam
