#include "image_view.h"

#include <QImage>
#include <QPainter>

namespace awacam {

TImageView::TImageView(QWidget* parent) : QWidget(parent) {}

void TImageView::paintEvent(QPaintEvent*) {
    const TBitmap& picture = FPicture;
    if (picture.Empty())
        return;
    // A view over the bitmap's rows, no copy: B,G,R bytes, contiguous top-down rows.
    const QImage image(picture.ScanLine(0), picture.Width(), picture.Height(),
                       static_cast<qsizetype>(picture.RowBytes()), QImage::Format_BGR888);
    QPainter(this).drawImage(0, 0, image);
}

} // namespace awacam
