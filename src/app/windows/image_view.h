#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "frame_image.h"

namespace awacam {

class TWindowSend;

// Shows its picture unscaled from the top-left corner; where the picture does not reach,
// the parent's background shows through.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget* parent = nullptr);

    // Write the picture, then call PictureChanged.
    TBitmap& Picture() { return FPicture; }
    const TBitmap& Picture() const { return FPicture; }
    // The picture was written: the next paint shows it, and Shown() converts it again.
    void PictureChanged();
    // The same for a live picture that changes many times a second: where it covers the
    // view and no other widget lies over it, it is written straight into the window's image
    // at once, the view's own widgets (a sign) drawn over it, and sent to the screen when
    // the handler returns, with no paint of the window; elsewhere as PictureChanged.
    void PictureChangedLive();

    // The picture in the paint engine's own 32-bit format, converted once per change into
    // a kept image; null for an empty picture.
    const QImage& Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Marks the view opaque where the picture covers it, and says whether it does.
    bool MarkOpaque();
    // Whether the view is seen whole: no other widget over it, no parent clipping it.
    bool Uncovered() const;
    // Writes and sends the picture as PictureChangedLive says; false where it cannot.
    bool ShowStraight();

    TBitmap FPicture;
    QPointer<TWindowSend> FSend;
    mutable QImage FShown;
    mutable bool FStale = true;
};

} // namespace awacam
