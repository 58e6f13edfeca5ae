#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstddef>

#include "bilinear_scale.h"
#include "image_view.h"
#include "text_box.h"

namespace awacam {

// The game picture on a whole screen: scaled to the largest 4:3 size that fits, centred
// on black, bilinearly filtered, with a short hint of the keys over it for a few seconds.
// It only shows and asks: the main window acts on its requests.
class TFullScreenView : public QWidget {
    Q_OBJECT
public:
    // picture: the main window's game picture, which outlives the view.
    TFullScreenView(const TImageView& picture, QWidget* parent);

    // The game picture was written: it is scaled again before it is next painted.
    void PictureChanged();

    // Where the picture goes on an area of that size.
    static QRect PictureRect(QSize area);

    // Shows text over the picture for a few seconds.
    void ShowHint(const QString& text);
    bool HintShown() const { return FHintTimer.isActive(); }
    const QString& Hint() const { return FHint; }
    // Where the hint's box goes on the view as it is now.
    QRect HintRect() const;
    // What the camera's health says, over the top of the picture for as long as it is set;
    // empty for none.
    void SetHealthHint(const QString& text);
    const QString& HealthHint() const { return FHealthHint; }
    // A game's end, large in the middle of the picture, for ms milliseconds.
    void ShowSign(const QString& text, int ms);
    QString Sign() const { return FSignTimer.isActive() ? FSign : QString(); }

signals:
    void leaveRequested();
    // A game's start key: game is its entry in GameList().
    void startRequested(std::size_t game);
    // An arrow key, for the threshold.
    void thresholdKey(int key);
    // T: take the threshold the noisy hint offers.
    void offerRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct THintLayout {
        QFont font;
        QRect box;
    };
    THintLayout LayOutHint() const;
    // The part of image scaled into place straight in the painter's own image, where it
    // has one and place is being painted whole; false where not.
    bool ScaleStraight(QPainter& painter, const QRegion& painted, const QImage& image, QSize part,
                       const QRect& place);
    // The texts' size on this screen, before a long one is made to fit.
    int TextPixels() const;

    const TImageView& FPicture;
    // The picture at the screen's size, kept between paints.
    QImage FScaled;
    TBilinearScale FScale;
    bool FStale = true;
    QString FHint;
    QString FHealthHint;
    QTimer FHintTimer;
    QString FSign;
    QTimer FSignTimer;
    TTextBox FHintBox, FSignBox, FHealthBox;
};

} // namespace awacam
