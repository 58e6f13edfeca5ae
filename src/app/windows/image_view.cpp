#include "image_view.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "bgr_to_rgb32.h"
#include "straight_target.h"
#include "window_send.h"

namespace awacam {

TImageView::TImageView(QWidget* parent) : QWidget(parent) {}

bool TImageView::MarkOpaque() {
    // A picture that covers the view hides what is under it: nothing there is painted first.
    const bool covers = FPicture.Width() >= width() && FPicture.Height() >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    return covers;
}

void TImageView::PictureChanged() {
    FStale = true;
    MarkOpaque();
    update();
}

void TImageView::PictureChangedLive() {
    FStale = true;
    if (!MarkOpaque() || !ShowStraight())
        update();
}

bool TImageView::Uncovered() const {
    // Up to the window, each of the view and its parents lies whole inside its own parent
    // with no sibling above it: the view's own widgets are drawn over the picture here. By
    // geometry alone, many times a second, where Qt's visible region would build regions
    // and still leave translucent siblings in.
    for (const QWidget* widget = this; !widget->isWindow(); widget = widget->parentWidget()) {
        const QWidget* parent = widget->parentWidget();
        const QRect place = widget->geometry();
        if (!parent->rect().contains(place))
            return false;
        const QObjectList& siblings = parent->children();
        for (auto above = std::find(siblings.begin(), siblings.end(), widget) + 1;
             above < siblings.end(); ++above) {
            if (!(*above)->isWidgetType())
                continue;
            const auto* sibling = static_cast<const QWidget*>(*above);
            if (sibling->isVisible() && !sibling->isWindow() &&
                sibling->geometry().intersects(place))
                return false;
        }
    }
    return true;
}

bool TImageView::ShowStraight() {
    // A paint of the window for this picture alone would cost its whole paint cycle and a
    // round trip to the display server, which waits until the last picture sent has been
    // read, many times a second. The window's image is written here instead and only the
    // view's rectangle sent, with the others written in the same handler: the last one went
    // a frame ago and has long been read, and at worst a thumbnail shows the next picture
    // early. A later paint (an expose) paints the same picture.
    QWidget* top = window();
    QBackingStore* store = backingStore();
    if (store == nullptr || top->windowHandle() == nullptr || !isVisible() ||
        !top->updatesEnabled() || !Uncovered() || store->paintDevice() == nullptr ||
        store->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(store->paintDevice());
    const QRect place(mapTo(top, QPoint(0, 0)), size());
    if (!WritableStraight(*image) || !image->rect().contains(place))
        return false;
    BgrToRgb32(FPicture, rect(), image->scanLine(place.y()) + 4 * place.x(), image->bytesPerLine());
    // What lies over the picture (the end sign) is drawn over it again by its own paint.
    for (QObject* child : children())
        if (child->isWidgetType())
            if (auto* widget = static_cast<QWidget*>(child); widget->isVisible())
                widget->render(image, place.topLeft() + widget->pos(), QRegion(),
                               QWidget::DrawChildren);
    // Looked up again only when the view has moved to another window.
    if (FSend == nullptr || FSend->parent() != top)
        FSend = &TWindowSend::Of(*top);
    FSend->Add(place);
    return true;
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
