#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>

namespace awacam {

// The raster engine's own 32-bit image under the painter, when the painter writes it at a
// whole-pixel offset and nothing else, with offset set to it: a picture can then be
// written straight into it, with no image of its own in between. Null otherwise.
QImage* StraightTarget(QPainter& painter, QPoint& offset);

// Whether 32-bit pixels written into the image's memory are what it shows: its own block,
// unscaled, in a 32-bit format with no alpha to mind.
bool WritableStraight(const QImage& image);

} // namespace awacam
