#pragma once

#include <QImage>

#include "sprite.h"

namespace awacam {

// The bubble picture embedded in the program.
QImage LoadBubbleImage();

// The picture's pixels as straight-alpha B, G, R, A bytes.
TSprite SpriteFromImage(const QImage& image);

} // namespace awacam
