/*
 * Makes frames in camera pixel formats from a known picture and measures how far a picture is from
 * it. Quadrants draws the picture, EncodeFrame packs it into a raw format by its own arithmetic,
 * and EncodeJpeg has TurboJPEG compress it. QuadrantError then checks a picture against the same
 * colour table, so it must split width and height exactly as Quadrants does.
 */
#include "frame_fixtures.h"

#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace awacam::test {

namespace {

// Limits the rounded value before narrowing it: 255.6 rounds to 256 and gives 255, where a bare
// cast would wrap to 0.
std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

struct TYuv {
    std::uint8_t Y, U, V;
};

// White gives 235, 128, 128 and black 16, 128, 128: the chroma weights add up to zero, so greys
// stay at 128.
TYuv ToYuv(TRGB c) {
    const double r = c[0], g = c[1], b = c[2];
    return {Clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b),
            Clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b),
            Clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b)};
}

// Full range, unlike ToYuv's Y: white gives 255 here, not 235. GREY frames and QuadrantError's
// grey mode share it, so they agree.
std::uint8_t Luma(TRGB c) {
    return Clamp(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]);
}

constexpr std::uint8_t kJunk = 0xA5;

} // namespace

TBitmap Quadrants(int width, int height) {
    TBitmap bmp;
    bmp.SetSize(width, height);
    // The index is row half * 2 + column half; with an odd width of 5, the middle column 2 counts
    // as right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(bmp, x, y, QuadrantColours[(y >= height / 2) * 2 + (x >= width / 2)]);
    return bmp;
}

std::vector<std::uint8_t> EncodeFrame(std::uint32_t fourCC, const TBitmap& picture, int stride) {
    const int w = picture.Width(), h = picture.Height();
    auto yuv = [&](int x, int y) { return ToYuv(Pixel(picture, x, y)); };
    // The starting value, one byte a pixel, serves GREY. The YUV formats round an odd width up to
    // whole pairs: 5 pixels need 12 bytes in YUYV and 6 in NV12.
    int minRow = w;
    if (fourCC == V4L2_PIX_FMT_YUYV || fourCC == V4L2_PIX_FMT_UYVY)
        minRow = (w + 1) / 2 * 4;
    else if (fourCC == V4L2_PIX_FMT_RGB24 || fourCC == V4L2_PIX_FMT_BGR24)
        minRow = w * 3;
    else if (fourCC == V4L2_PIX_FMT_NV12 || fourCC == V4L2_PIX_FMT_YUV420)
        minRow = (w + 1) / 2 * 2;
    // A given stride must be at least minRow, or lines would overlap and the last could run past
    // the buffer.
    const std::size_t s = static_cast<std::size_t>(stride == 0 ? minRow : stride);
    const std::size_t cs = s / 2, cw = (w + 1) / 2, ch = (h + 1) / 2;
    std::vector<std::uint8_t> out;

    switch (fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY: {
        out.assign(s * h, kJunk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; x += 2) {
                // With an odd width the last pixel is paired with itself.
                const TYuv a = yuv(x, y), b = yuv(std::min(x + 1, w - 1), y);
                std::uint8_t* p = &out[s * y + x * 2];
                const std::uint8_t u = (a.U + b.U + 1) / 2, v = (a.V + b.V + 1) / 2;
                if (fourCC == V4L2_PIX_FMT_YUYV) {
                    p[0] = a.Y, p[1] = u, p[2] = b.Y, p[3] = v;
                } else {
                    p[0] = u, p[1] = a.Y, p[2] = v, p[3] = b.Y;
                }
            }
        return out;
    }
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_YUV420: {
        const bool nv12 = fourCC == V4L2_PIX_FMT_NV12;
        // NV12 has one chroma plane with the luma's stride, YUV420 two of half that stride. A
        // packed 4 x 4 picture takes 16 + 8 = 24 bytes either way.
        out.assign(s * h + (nv12 ? s * ch : 2 * cs * ch), kJunk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[s * y + x] = yuv(x, y).Y;
        for (std::size_t y = 0; y < ch; ++y)
            for (std::size_t x = 0; x < cw; ++x) {
                // Chroma comes from the top left pixel of each 2 x 2 block, without averaging, so
                // the doubled position stays inside the picture for odd sizes too.
                const TYuv c = yuv(static_cast<int>(x * 2), static_cast<int>(y * 2));
                if (nv12) {
                    out[s * h + s * y + 2 * x] = c.U;
                    out[s * h + s * y + 2 * x + 1] = c.V;
                } else {
                    out[s * h + cs * y + x] = c.U;
                    out[s * h + cs * ch + cs * y + x] = c.V;
                }
            }
        return out;
    }
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
    case V4L2_PIX_FMT_GREY:
        out.assign(s * h, kJunk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TRGB c = Pixel(picture, x, y);
                if (fourCC == V4L2_PIX_FMT_GREY) {
                    out[s * y + x] = Luma(c);
                    continue;
                }
                std::uint8_t* p = &out[s * y + x * 3];
                const bool rgb = fourCC == V4L2_PIX_FMT_RGB24;
                p[0] = rgb ? c[0] : c[2], p[1] = c[1], p[2] = rgb ? c[2] : c[0];
            }
        return out;
    default:
        throw std::invalid_argument("EncodeFrame: no encoder for this format");
    }
}

std::vector<std::uint8_t> CompressJpeg(const std::uint8_t* pixels, int width, int pitch, int height,
                                       int pixelFormat, int subsampling, int quality, int flags) {
    tjhandle tj = tjInitCompress();
    // Starting from null lets TurboJPEG allocate the output, which is why tjFree must release it.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int r = tjCompress2(tj, pixels, width, pitch, height, pixelFormat, &jpeg, &size,
                              subsampling, quality, flags);
    std::vector<std::uint8_t> out;
    if (r == 0)
        out.assign(jpeg, jpeg + size);
    // Both are released before the throw, so a failed compression leaks neither.
    tjFree(jpeg);
    tjDestroy(tj);
    if (r != 0)
        throw std::runtime_error("CompressJpeg failed");
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, int quality, bool progressive) {
    // Passing the first row with RowBytes as pitch relies on the rows lying top down, one after
    // another.
    return CompressJpeg(picture.ScanLine(0), picture.Width(), static_cast<int>(picture.RowBytes()),
                        picture.Height(), TJPF_BGR, TJSAMP_420, quality,
                        progressive ? TJFLAG_PROGRESSIVE : 0);
}

int QuadrantError(const TBitmap& got, bool grey) {
    const int w = got.Width(), h = got.Height();
    // For a width of 64 the margin is 8: columns 0 to 7, 25 to 39 and 56 to 63 are skipped.
    const int mx = std::max(1, w / 8), my = std::max(1, h / 8);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (std::abs(x - w / 2) < mx || std::abs(y - h / 2) < my || x < mx || y < my ||
                x >= w - mx || y >= h - my)
                continue;
            TRGB want = QuadrantColours[(y >= h / 2) * 2 + (x >= w / 2)];
            if (grey)
                want = {Luma(want), Luma(want), Luma(want)};
            const TRGB c = Pixel(got, x, y);
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, std::abs(c[i] - want[i]));
        }
    return worst;
}

} // namespace awacam::test
