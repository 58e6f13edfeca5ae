// Converts pictures of any size, B,G,R bytes from the input, to RGB32 into an image kept
// from one input to the next, as the window's views keep theirs, and compares every pixel
// with a plain loop. Input: bytes 0-1 the size; the rest, repeated, the pixels.
#include <QImage>

#include <cstdint>
#include <cstdlib>

#include "bgr_to_rgb32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int width = data[0] % 80;
    const int height = data[1] % 60;
    awacam::TBitmap picture;
    picture.SetSize(width, height);
    const std::uint8_t* pixels = data + 2;
    const std::size_t count = size - 2;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.ScanLine(y);
        for (std::size_t i = 0; i < picture.RowBytes(); ++i)
            row[i] = pixels[(static_cast<std::size_t>(y) * picture.RowBytes() + i) % count];
    }

    static QImage out;
    awacam::BgrToRgb32(picture, out);
    if (picture.Empty())
        return out.isNull() ? 0 : (std::abort(), 0);
    if (out.width() != width || out.height() != height || out.format() != QImage::Format_RGB32)
        std::abort();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* bgr = picture.ScanLine(y);
        const auto* got = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (got[x] != qRgb(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]))
                std::abort();
    }
    return 0;
}
