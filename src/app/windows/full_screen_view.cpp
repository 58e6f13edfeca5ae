#include "full_screen_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <algorithm>

#include "field.h"
#include "full_screen_keys.h"
#include "game_list.h"
#include "play_rules.h"
#include "straight_target.h"

namespace awacam {

TFullScreenView::TFullScreenView(const TImageView& picture, QWidget* parent)
    : QWidget(parent, Qt::Window), FPicture(picture) {
    setObjectName(QStringLiteral("FullScreen"));
    // Everything is painted, black included; nothing needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    FHintTimer.setSingleShot(true);
    FHintTimer.setInterval(FullScreenHintMs);
    connect(&FHintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    FSignTimer.setSingleShot(true);
    connect(&FSignTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void TFullScreenView::ShowSign(const QString& text, int ms) {
    FSign = text;
    FSignTimer.start(ms);
    update();
}

QRect TFullScreenView::PictureRect(QSize area) {
    const QSize size = QSize(FieldWidth, FieldHeight).scaled(area, Qt::KeepAspectRatio);
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                 size);
}

void TFullScreenView::PictureChanged() {
    FStale = true;
    // The bars beside it stay black.
    update(PictureRect(size()));
}

void TFullScreenView::ShowHint(const QString& text) {
    FHint = text;
    FHintTimer.start();
    update();
}

void TFullScreenView::SetHealthHint(const QString& text) {
    if (text == FHealthHint)
        return;
    FHealthHint = text;
    update();
}

void TFullScreenView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect target = PictureRect(size());
    // Only the bars around the picture, where painted: the picture covers the rest.
    const QRegion bars = QRegion(rect()).subtracted(target) & event->region();
    for (const QRect& bar : bars)
        painter.fillRect(bar, Qt::black);
    const QColor background = parentWidget()->palette().color(QPalette::Window);
    const QImage& image = FPicture.Shown();
    if (image.isNull()) {
        painter.fillRect(target, background);
    } else {
        // Scaled as a whole from the window's view of the field: a smaller picture (the
        // white start-up one) keeps its place at the top left, over the background.
        const QSize view(FieldWidth, FieldHeight);
        const QSize part = image.size().boundedTo(view);
        const QSize size =
            part == view ? target.size() : (QSizeF(part) * target.width() / view.width()).toSize();
        if (part != view)
            painter.fillRect(target, background);
        if (!ScaleStraight(painter, event->region(), image, part, QRect(target.topLeft(), size))) {
            // Once per picture, not per paint: the hints repaint over the same picture.
            if (FStale || FScaled.size() != size) {
                FScale.Scale(image, part, size, FScaled);
                FStale = false;
            }
            painter.drawImage(target.topLeft(), FScaled);
        }
    }
    if (FHintTimer.isActive() && !FHint.isEmpty()) {
        const THintLayout hint = LayOutHint();
        FHintBox.Draw(painter, hint.box, QFontMetrics(hint.font).height() / 2, Qt::AlignCenter,
                      hint.font, FHint);
    }
    if (FSignTimer.isActive()) {
        // As large on the screen as the window's sign is over its picture.
        QFont font = parentWidget()->font();
        font.setPixelSize(
            std::max(FullScreenTextMinPixels, target.height() * EndSignTextPixels / FieldHeight));
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int margin = metrics.height() / 2;
        QRect box = metrics.boundingRect(FSign).adjusted(-2 * margin, -margin, 2 * margin, margin);
        box.moveCenter(target.center());
        FSignBox.Draw(painter, box, margin, Qt::AlignCenter, font, FSign);
    }
    if (!FHealthHint.isEmpty()) {
        // Over the picture on the screen, never into it; at the top, clear of the key hint,
        // a long text wrapping within the screen.
        QFont font = parentWidget()->font();
        font.setPixelSize(TextPixels());
        const QFontMetrics metrics(font);
        const int margin = metrics.height() / 2;
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        QRect box =
            metrics.boundingRect(QRect(0, 0, width() * 9 / 10, height()), flags, FHealthHint);
        box.moveTo((width() - box.width()) / 2, metrics.height());
        FHealthBox.Draw(painter, box.adjusted(-margin, -margin, margin, margin), margin, flags,
                        font, FHealthHint);
    }
}

bool TFullScreenView::ScaleStraight(QPainter& painter, const QRegion& painted, const QImage& image,
                                    QSize part, const QRect& place) {
    // Only a paint of the whole place: what is not being painted is left as it is.
    QPoint offset;
    QImage* target = StraightTarget(painter, offset);
    const QRect at = place.translated(offset);
    if (target == nullptr || !(QRegion(place) - painted).isEmpty() || !target->rect().contains(at))
        return false;
    // The engine's image itself, in the place: the scaled picture is written once, not
    // scaled into an image of its own and copied again.
    QImage into(target->scanLine(at.y()) + 4 * at.x(), at.width(), at.height(),
                target->bytesPerLine(), QImage::Format_RGB32);
    FScale.Scale(image, part, at.size(), into);
    return true;
}

QRect TFullScreenView::HintRect() const {
    return LayOutHint().box;
}

int TFullScreenView::TextPixels() const {
    return std::max(FullScreenTextMinPixels, height() / FullScreenTextLines);
}

TFullScreenView::THintLayout TFullScreenView::LayOutHint() const {
    // A line as tall as a thirtieth of the screen, smaller where the text would not fit
    // the width (a 5:4 screen, or longer words in English); font widths do not scale
    // exactly with the size, so the last step is measured.
    QFont font = parentWidget()->font();
    const int widest = width() * 19 / 20;
    const auto boxFor = [&](int pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const int margin = metrics.height() / 2;
        return metrics.boundingRect(FHint).adjusted(-margin, -margin, margin, margin);
    };
    int pixels = TextPixels();
    QRect box = boxFor(pixels);
    if (box.width() > widest) {
        pixels = std::max(FullScreenTextMinPixels, pixels * widest / box.width());
        box = boxFor(pixels);
        while (box.width() > widest && pixels > FullScreenTextMinPixels)
            box = boxFor(--pixels);
    }
    box.moveCenter(QPoint(width() / 2, height() - 2 * QFontMetrics(font).height()));
    return {font, box};
}

void TFullScreenView::keyPressEvent(QKeyEvent* event) {
    for (std::size_t game = 0; game < GameList().size(); ++game) {
        // Qt's key codes for digits and capitals are their characters.
        if (event->key() == GameList()[game].Key) {
            emit startRequested(game);
            return;
        }
    }
    const TScreenKey* key = ScreenKeyNamed(
        QKeySequence(event->key()).toString(QKeySequence::PortableText).toStdString());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key->Action) {
    case TScreenKeyAction::FullScreen:
    case TScreenKeyAction::Leave:
        emit leaveRequested();
        break;
    case TScreenKeyAction::Threshold:
        emit thresholdKey(event->key());
        break;
    case TScreenKeyAction::Offer:
        emit offerRequested();
        break;
    }
}

void TFullScreenView::mouseDoubleClickEvent(QMouseEvent*) {
    emit leaveRequested();
}

void TFullScreenView::closeEvent(QCloseEvent* event) {
    // Closed by the desktop (Alt+F4): back to the window, which stays the program.
    event->ignore();
    emit leaveRequested();
}

} // namespace awacam
