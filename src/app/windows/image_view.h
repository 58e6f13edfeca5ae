#pragma once

#include <QWidget>

#include "frame_image.h"

namespace awacam {

// Shows its picture unscaled from the top-left corner; where the picture does not reach,
// the parent's background shows through.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget* parent = nullptr);

    TBitmap& Picture() { return FPicture; }
    const TBitmap& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap FPicture;
};

} // namespace awacam
