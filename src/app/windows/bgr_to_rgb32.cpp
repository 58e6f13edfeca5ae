#include "bgr_to_rgb32.h"

#include <libyuv.h>

namespace awacam {

// libyuv names formats by their order in a little-endian word: its RGB24 is B, G, R in
// memory, as the picture holds it, and its ARGB is B, G, R, A, as RGB32 is.
void BgrToRgb32(const TBitmap& picture, QImage& out) {
    const QSize size(picture.Width(), picture.Height());
    if (out.size() != size || out.format() != QImage::Format_RGB32)
        out = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!out.isNull())
        BgrToRgb32(picture, out.rect(), out.bits(), out.bytesPerLine());
}

void BgrToRgb32(const TBitmap& picture, const QRect& part, uchar* out, qsizetype stride) {
    libyuv::RGB24ToARGB(picture.ScanLine(part.y()) + 3 * part.x(),
                        static_cast<int>(picture.RowBytes()), out, static_cast<int>(stride),
                        part.width(), part.height());
}

} // namespace awacam
