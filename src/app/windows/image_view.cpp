#include "image_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "bgr_to_rgb32.h"
#include "straight_target.h"

namespace awacam {

TImageView::TImageView(QWidget* parent) : QWidget(parent) {}

void TImageView::PictureChanged() {
    FStale = true;
    // A picture that covers the view hides what is under it: nothing there is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 FPicture.Width() >= width() && FPicture.Height() >= height());
    update();
}

const QImage& TImageView::Shown() const {
    if (FStale) {
        BgrToRgb32(FPicture, FShown);
        FStale = false;
    }
    return FShown;
}

void TImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect picture = QRect(0, 0, FPicture.Width(), FPicture.Height()) & rect();
    if (picture.isEmpty())
        return;
    // Into the engine's own image, when it has one, only where this paint paints and the
    // view shows the picture: the picture is converted once, not converted and copied, and
    // a picture larger than the view is converted only where it is seen.
    QPoint offset;
    QImage* target = StraightTarget(painter, offset);
    if (target != nullptr && target->rect().contains(picture.translated(offset))) {
        for (const QRect& part : event->region() & picture) {
            const QPoint at = part.topLeft() + offset;
            BgrToRgb32(FPicture, part, target->scanLine(at.y()) + 4 * at.x(),
                       target->bytesPerLine());
        }
        return;
    }
    // The raster engine blits 32-bit pixels straight; a 24-bit picture would be converted
    // on every paint.
    painter.drawImage(0, 0, Shown());
}

} // namespace awacam
