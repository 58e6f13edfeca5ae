#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace awacam {

// White text on a dark, rounded box over the picture. The picture under it is painted
// again on every tick; the box is drawn once into an image of its own and only copied
// while its text, font and size stay the same, as antialiased text and corners cost many
// times the copy.
class TTextBox {
public:
    // flags: Qt's alignment and wrapping flags for the text within box.
    void Draw(QPainter& painter, const QRect& box, int radius, int flags, const QFont& font,
              const QString& text);

private:
    QImage FLook;
    int FRadius = 0;
    int FFlags = 0;
    QFont FFont;
    QString FText;
};

} // namespace awacam
