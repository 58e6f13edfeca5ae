#include "text_box_label.h"

#include <QPainter>

namespace awacam {

TTextBoxLabel::TTextBoxLabel(int radius, const QMargins& margins, QWidget* parent)
    : QLabel(parent), FRadius(radius) {
    // The size hint counts them, so the label fits its text with the box around it.
    setContentsMargins(margins);
}

void TTextBoxLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FBox.Draw(painter, rect(), FRadius, static_cast<int>(alignment()), font(), text());
}

} // namespace awacam
