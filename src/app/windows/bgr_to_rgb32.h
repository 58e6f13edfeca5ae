#pragma once

#include <QImage>

#include "frame_image.h"

namespace awacam {

// The 24-bit picture in QImage::Format_RGB32, the format the raster paint engine blits
// without conversion; null for an empty picture. out keeps its block while the size stays
// the same, so converting every tick allocates nothing.
void BgrToRgb32(const TBitmap& picture, QImage& out);

// The part of the picture, which must lie inside it, written as 32-bit pixels from out on,
// rows stride bytes apart: into another image's memory, with no image of its own.
void BgrToRgb32(const TBitmap& picture, const QRect& part, uchar* out, qsizetype stride);

} // namespace awacam
