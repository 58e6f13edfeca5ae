#include "image_view.h"

#include <QPainter>

#include "bgr_to_rgb32.h"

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

void TImageView::paintEvent(QPaintEvent*) {
    // The raster engine blits 32-bit pixels straight; a 24-bit picture would be converted
    // on every paint.
    const QImage& shown = Shown();
    if (!shown.isNull())
        QPainter(this).drawImage(0, 0, shown);
}

} // namespace awacam
