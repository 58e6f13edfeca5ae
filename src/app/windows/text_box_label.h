#pragma once

#include <QLabel>

#include "text_box.h"

namespace awacam {

// A label drawn as a text box (white on a dark, rounded box), for a sign over the picture:
// the box is drawn once for its text and copied on the paints the picture under it causes.
class TTextBoxLabel : public QLabel {
public:
    // radius: of the box's corners; margins: between its edges and the text.
    TTextBoxLabel(int radius, const QMargins& margins, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FRadius;
    TTextBox FBox;
};

} // namespace awacam
