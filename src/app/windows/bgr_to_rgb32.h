#pragma once

#include <QImage>

#include "frame_image.h"

namespace awacam {

// The ways to convert, byte for byte alike. Widest is the widest the processor has, libyuv
// where it has no AVX2; the others are named so that tests and benchmarks can hold each
// against libyuv. A form the processor lacks (Has is false) converts as Widest.
enum class TBgrForm { Widest, Avx512, Avx2, Libyuv };
bool Has(TBgrForm form);

// The 24-bit picture in QImage::Format_RGB32, the format the raster paint engine blits
// without conversion; null for an empty picture. out keeps its block while the size stays
// the same, so converting every tick allocates nothing.
void BgrToRgb32(const TBitmap& picture, QImage& out);

// The part of the picture, which must lie inside it, written as 32-bit pixels from out on,
// rows stride bytes apart: into another image's memory, with no image of its own. Nothing
// outside the part's pixels is read or written.
void BgrToRgb32(const TBitmap& picture, const QRect& part, uchar* out, qsizetype stride,
                TBgrForm form = TBgrForm::Widest);

} // namespace awacam
