/*
 * Draw compares its arguments with those of the last drawing and redraws FLook only if one
 * differs. The position of the box is not compared, so moving it costs just the copy.
 */
#include "text_box.h"

#include <QPainter>

namespace awacam {

void TTextBox::Draw(QPainter& painter, const QRect& box, int radius, int flags, const QFont& font,
                    const QString& text) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    // In device pixels: a box of 200 by 50 at ratio 1.5 needs 300 by 75.
    const QSize pixels = (QSizeF(box.size()) * ratio).toSize();
    if (FLook.size() != pixels || FLook.devicePixelRatio() != ratio || radius != FRadius ||
        flags != FFlags || font != FFont || text != FText) {
        FLook = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        FLook.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, which would show at the rounded corners.
        FLook.fill(Qt::transparent);
        QPainter look(&FLook);
        look.setRenderHint(QPainter::Antialiasing);
        look.setPen(Qt::NoPen);
        look.setBrush(QColor(0, 0, 0, 170));
        const QRect all(QPoint(0, 0), box.size());
        look.drawRoundedRect(all, radius, radius);
        look.setFont(font);
        look.setPen(Qt::white);
        look.drawText(all, flags, text);
        FRadius = radius;
        FFlags = flags;
        FFont = font;
        FText = text;
    }
    painter.drawImage(box.topLeft(), FLook);
}

} // namespace awacam
