/*
 * Finds the image a painter draws into and tests whether it can be written directly. A failed test
 * gives null, and offset is set only on success, so callers must check the pointer first.
 */
#include "straight_target.h"

#include <QPaintEngine>

namespace awacam {

QImage* StraightTarget(QPainter& painter, QPoint& offset) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = dynamic_cast<QImage*>(engine->paintDevice());
    if (image == nullptr || !WritableStraight(*image))
        return nullptr;
    const QTransform& to = painter.deviceTransform();
    // The cast drops fractions, so the comparison below finds them: 12.5 becomes 12 and is
    // refused.
    const QPoint whole(static_cast<int>(to.dx()), static_cast<int>(to.dy()));
    if (to.type() > QTransform::TxTranslate || whole.x() != to.dx() || whole.y() != to.dy())
        return nullptr;
    offset = whole;
    return image;
}

bool WritableStraight(const QImage& image) {
    // Shared, it would be copied on the first write, and the copy never shown.
    return image.isDetached() && image.devicePixelRatio() == 1.0 &&
           (image.format() == QImage::Format_RGB32 ||
            image.format() == QImage::Format_ARGB32_Premultiplied);
}

} // namespace awacam
